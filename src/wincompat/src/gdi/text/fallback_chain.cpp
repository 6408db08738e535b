// gdi/text/fallback_chain.cpp — the sorted font list of a request and the
// cache of recent lists.
#include "gdi/text/fallback_chain.h"

#include <functional>
#include <string>

#include "gdi/font_config.h"
#include "gdi/text/face_cache.h"
#include "gdi/text/lru_cache.h"

namespace wincompat::gdi {

// A weight of zero or below means 400, which is converted from the OpenType scale to fontconfig's
// own. An empty family adds no family, so fontconfig falls back to its defaults.
FcPattern* request_pattern(const FontRequest& request) {
    FcPattern* pattern = FcPatternCreate();
    if (!request.family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
    const int weight = request.weight <= 0 ? 400 : request.weight;
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    return pattern;
}

// Fontconfig sorts every font for the request. Fonts without a character set are dropped, because
// face_for could never test them.
FallbackChain::FallbackChain(const FontRequest& request) : request_(request_pattern(request)) {
    FcFontSet* sorted = FontConfig::instance().sort(request_);
    // A failed sort leaves no candidates, so face_for returns null for every character.
    if (!sorted) return;
    candidates_.reserve(static_cast<std::size_t>(sorted->nfont));
    for (int i = 0; i < sorted->nfont; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
        // The sorted set is destroyed below, so each kept pattern takes its own reference; the
        // destructor releases it.
        FcPatternReference(font);
        candidates_.push_back({font, charset, nullptr, false});
    }
    FcFontSetDestroy(sorted);
}

FallbackChain::~FallbackChain() {
    for (auto& candidate : candidates_) FcPatternDestroy(candidate.font);
    // The charsets were borrowed from the patterns, so releasing the patterns is all that is
    // needed.
    FcPatternDestroy(request_);
}

// The lock is needed because this const method fills in candidates lazily. A candidate is marked
// opened before the open is tried, so a font whose pattern or file fails is not retried; it only
// keeps being skipped.
std::shared_ptr<const FontFace> FallbackChain::face_for(char32_t c) const {
    std::lock_guard lock(mutex_);
    for (auto& candidate : candidates_) {
        if (!FcCharSetHasChar(candidate.charset, c)) continue;
        if (!candidate.opened) {
            candidate.opened = true;
            // The rendered pattern joins the request with the candidate, which adds synthetic
            // styles. cached_face shares the result across every chain, and the rendered pattern
            // is released right after.
            if (FcPattern* rendered = FontConfig::instance().render_prepare(request_, candidate.font)) {
                candidate.face = cached_face(rendered);
                FcPatternDestroy(rendered);
            }
        }
        if (candidate.face) return candidate.face;  // a file that cannot be read is passed over
    }
    return nullptr;
}

namespace {

// Lists are made on the first text a request cannot draw from its own
// font; a process uses few requests.
constexpr std::size_t kKeptChains = 32;

struct ChainKey {
    std::string family;
    int weight = 0;
    bool italic = false;
    std::uint64_t generation = 0;
    bool operator==(const ChainKey&) const = default;
};

struct ChainKeyHash {
    std::size_t operator()(const ChainKey& key) const {
        // Weight and italic are packed like the face key's styles: weight 700, italic gives 700 *
        // 2 + 1 = 1401.
        const std::size_t style = static_cast<std::size_t>(key.weight) * 2 + key.italic;
        return mix_hash(mix_hash(std::hash<std::string>{}(key.family), style), key.generation);
    }
};

}  // namespace

std::shared_ptr<const FallbackChain> fallback_chain(const FontRequest& request, std::uint64_t generation) {
    static std::mutex mutex;
    static LruCache<ChainKey, std::shared_ptr<const FallbackChain>, ChainKeyHash, std::equal_to<>> chains(kKeptChains);
    // Because the generation is part of the key, chains built before the font set changed are
    // never found again.
    ChainKey key{request.family, request.weight, request.italic, generation};
    {
        std::lock_guard lock(mutex);
        if (auto* found = chains.find(key)) return *found;
    }
    // Sorting every font takes a while: no cache lock meanwhile.
    auto chain = std::make_shared<const FallbackChain>(request);
    std::lock_guard lock(mutex);
    return *chains.insert(std::move(key), std::move(chain), 1);
}

}  // namespace wincompat::gdi
