// gdi/text/shaped_line_cache.cpp — lookup by (font serial, generation,
// bytes) without building a key, shaping outside the cache's lock.
#include "gdi/text/shaped_line_cache.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "common/utf8_decode.h"
#include "gdi/font_config.h"
#include "gdi/gdi_object.h"
#include "gdi/text/fallback_chain.h"
#include "gdi/text/line_shaper.h"
#include "gdi/text/lru_cache.h"

namespace wincompat::gdi {

namespace {

// Room for the labels of a few large windows (a short label's line costs
// about 300 bytes); a line that would take more than a sixteenth of it is
// shaped each time it is drawn.
constexpr std::size_t kLineBudget = 16u << 20;

// The lookup form of a key. It borrows the caller's bytes, so a hit on a line drawn again
// allocates nothing.
struct LineKeyView {
    std::uint64_t font;
    std::uint64_t generation;
    std::string_view text;
};

// The stored form owns a copy of the text. It converts to LineKeyView, so the hash and the
// equality below treat both forms alike.
struct LineKey {
    std::uint64_t font;
    std::uint64_t generation;
    std::string text;
    operator LineKeyView() const { return {font, generation, text}; }
};

// Both overloads hash through the view. A LineKey and a LineKeyView with the same font, generation
// and bytes therefore land in the same bucket, which the transparent find needs.
struct LineKeyHash {
    using is_transparent = void;
    std::size_t operator()(const LineKeyView& key) const {
        return mix_hash(mix_hash(std::hash<std::string_view>{}(key.text), key.font), key.generation);
    }
    std::size_t operator()(const LineKey& key) const { return (*this)(LineKeyView(key)); }
};

struct LineKeyEqual {
    using is_transparent = void;
    bool operator()(const LineKeyView& a, const LineKeyView& b) const {
        return a.font == b.font && a.generation == b.generation && a.text == b.text;
    }
    bool operator()(const LineKey& a, const LineKeyView& b) const { return (*this)(LineKeyView(a), b); }
    bool operator()(const LineKeyView& a, const LineKey& b) const { return (*this)(a, LineKeyView(b)); }
    bool operator()(const LineKey& a, const LineKey& b) const { return (*this)(LineKeyView(a), LineKeyView(b)); }
};

// An estimate, not a measurement: a fixed 160 plus the key, the text bytes and the line, plus for
// each run its header and for each glyph its glyph record and its mask handle. One run of 10
// glyphs adds sizeof(GlyphRun) + 10 × (sizeof(cairo_glyph_t) + sizeof(shared_ptr)).
std::size_t cost_of(std::string_view text, const ShapedLine& line) {
    std::size_t cost = 160 + sizeof(LineKey) + text.size() + sizeof(ShapedLine);
    for (const GlyphRun& run : line.runs)
        cost += sizeof(GlyphRun) + run.glyphs.size() * (sizeof(cairo_glyph_t) + sizeof(run.masks[0]));
    return cost;
}

// Clears out first, so a reused buffer holds only this text. Each failing decode adds one
// kReplacement.
void decode(std::string_view utf8, std::u32string& out) {
    out.clear();
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        if (!decode_utf8(bytes, utf8.size(), i, c)) c = kReplacement;
        out.push_back(c);
    }
}

std::mutex& lines_mutex() {
    static std::mutex mutex;
    return mutex;
}

// One cache for the whole process, guarded only by lines_mutex(). Every find or insert on it must
// hold that lock.
LruCache<LineKey, std::shared_ptr<const ShapedLine>, LineKeyHash, LineKeyEqual>& lines() {
    static LruCache<LineKey, std::shared_ptr<const ShapedLine>, LineKeyHash, LineKeyEqual> cache(kLineBudget);
    return cache;
}

}  // namespace

std::shared_ptr<const ShapedLine> shaped_line(const Font& font, std::string_view utf8) {
    // The generation is part of the key. After the font set changes, no older line matches, and
    // the stale ones age out of the cache.
    const std::uint64_t generation = FontConfig::instance().generation();
    const LineKeyView key{font.serial, generation, utf8};
    {
        std::lock_guard lock(lines_mutex());
        // Copies the shared pointer while locked, so the line stays alive even if another thread
        // evicts it right after.
        if (auto* found = lines().find(key)) return *found;
    }
    // thread_local, so each thread reuses its own buffer's capacity and no two threads share it.
    thread_local std::u32string text;
    decode(utf8, text);
    std::shared_ptr<const FallbackChain> chain;
    // The fallback chain is fetched at most once per call, and only if shaping asks for it. chain
    // keeps it alive while shaping runs.
    auto line = shape_line(font, text, [&]() -> const FallbackChain* {
        if (!chain) chain = fallback_chain(font.request, generation);
        return chain.get();
    });
    const std::size_t cost = cost_of(utf8, *line);
    // With the 16 MiB budget, a line costing more than 1 MiB is returned without being stored.
    if (cost > kLineBudget / 16) return line;
    std::lock_guard lock(lines_mutex());
    // Never null here, because the cost is below the budget. If another thread stored the same key
    // in the meantime, insert returns that line and this one is dropped.
    return *lines().insert(LineKey{font.serial, generation, std::string(utf8)}, std::move(line), cost);
}

}  // namespace wincompat::gdi
