// The caches behind text: the bounded least-recently-used map they share,
// shaped lines reused while the font set stays as it is (no font matching
// for text drawn again), threads drawing while private fonts come and go,
// and the blending of cached glyph masks into pixels.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "box_font.h"
#include "gdi/font_config.h"
#include "gdi/text/glyph_mask.h"
#include "gdi/text/lru_cache.h"
#include "gdi_text_support.h"

using namespace gdi_test;
using wincompat::gdi::FontConfig;

namespace {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using Cache = wincompat::gdi::LruCache<std::string, int, StringHash, std::equal_to<>>;

// Draws `text` into a canvas of its own and returns what it painted.
std::vector<bool> painted(const std::string& text, HFONT font) {
    MemoryCanvas canvas(200, 40);
    draw_into(canvas, text, font, 2, 2);
    return ink_mask(canvas, 0, 0, canvas.width(), canvas.height());
}

}  // namespace

TEST(TextCaches, LeastRecentlyUsedEntriesGoFirstWithinTheBudget) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::size_t>> inserts;  // in order; "?key" looks the key up instead
        std::vector<std::string> kept, gone;
        std::size_t used;
    } cases[] = {
        {"within the budget", {{"a", 3}, {"b", 3}, {"c", 4}}, {"a", "b", "c"}, {}, 10},
        {"the oldest goes", {{"a", 3}, {"b", 3}, {"c", 4}, {"d", 2}}, {"b", "c", "d"}, {"a"}, 9},
        {"a lookup keeps an entry", {{"a", 3}, {"b", 3}, {"c", 4}, {"?a", 0}, {"d", 2}}, {"a", "c", "d"}, {"b"}, 9},
        {"one large entry drops several", {{"a", 3}, {"b", 3}, {"c", 4}, {"d", 9}}, {"d"}, {"a", "b", "c"}, 9},
        {"more than the budget is never kept", {{"a", 3}, {"big", 11}}, {"a"}, {"big"}, 3},
        {"a present key keeps its value", {{"a", 3}, {"a", 5}}, {"a"}, {}, 3},
    };
    for (const auto& c : cases) {
        Cache cache(10);
        int value = 0;
        for (const auto& [key, cost] : c.inserts) {
            if (key[0] == '?')
                EXPECT_NE(cache.find(std::string_view(key).substr(1)), nullptr) << c.name;
            else
                cache.insert(key, ++value, cost);
        }
        for (const auto& key : c.kept) EXPECT_NE(cache.find(key), nullptr) << c.name << ": " << key;
        for (const auto& key : c.gone) EXPECT_EQ(cache.find(key), nullptr) << c.name << ": " << key;
        EXPECT_EQ(cache.used(), c.used) << c.name;
    }
    Cache cache(10);
    cache.insert("a", 1, 3);
    cache.insert("a", 2, 3);
    EXPECT_EQ(*cache.find("a"), 1);
    cache.clear();
    EXPECT_EQ(cache.find("a"), nullptr);
    EXPECT_EQ(cache.used(), 0u);
}

// A font of its own, so that the first drawing is the first of its text.
TEST(TextCaches, TextDrawnAgainDoesNoFontMatching) {
    HFONT font = make_font(-19, u"DejaVu Serif");
    const std::string text = "Again 東京 ♔ سلام";  // needs the fallback list
    const auto first = painted(text, font);
    const auto queries = FontConfig::instance().queries();
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(painted(text, font), first);
    EXPECT_EQ(FontConfig::instance().queries(), queries);
    DeleteObject(font);
}

// Every drawing shows the line as it is with the private font or as it is
// without it, never a mixture, while another thread adds and removes it.
TEST(TextCaches, DrawingWhilePrivateFontsComeAndGo) {
    const BoxFontFile file("Orvalume Box Threads", {{0xF0001, 0, 0, 800, 600, 900}});
    HFONT font = make_font(-16, u"DejaVu Sans");
    const std::string text = "x東\U000F0001♔";
    const std::u16string path = file.path();
    const auto without = painted(text, font);
    ASSERT_EQ(AddFontResourceExW(path.c_str(), FR_PRIVATE, nullptr), 1);
    const auto with = painted(text, font);
    ASSERT_TRUE(RemoveFontResourceExW(path.c_str(), FR_PRIVATE, nullptr));
    ASSERT_NE(with, without);

    std::atomic<bool> done{false};
    std::vector<int> odd(3, 0);
    std::vector<std::thread> drawers;
    for (std::size_t t = 0; t < odd.size(); ++t)
        drawers.emplace_back([&, t] {
            while (!done) {
                const auto seen = painted(text, font);
                odd[t] += seen != with && seen != without;
            }
        });
    for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(AddFontResourceExW(path.c_str(), FR_PRIVATE, nullptr), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_TRUE(RemoveFontResourceExW(path.c_str(), FR_PRIVATE, nullptr));
    }
    done = true;
    for (auto& drawer : drawers) drawer.join();
    EXPECT_EQ(odd, std::vector<int>(3, 0));
    EXPECT_EQ(painted(text, font), without);
    DeleteObject(font);
}

// A glyph's coverage blends into the pixels the same way wherever its row
// starts and however long the row is (rows go four pixels at a time, the
// rest one by one): each pixel as if it were a mask of its own.
TEST(TextCaches, GlyphMasksBlendAlikeWhereverARowStarts) {
    using wincompat::gdi::GlyphMask;
    using wincompat::gdi::Raster;
    const std::vector<std::uint8_t> coverage = {0, 255, 1, 128, 254, 77, 0, 200, 255, 255, 255, 255, 3, 0, 0, 0, 99};
    const std::uint32_t color = 0x0033CC66;
    auto background = [](int x) { return 0x00010203u * static_cast<std::uint32_t>(x % 61) + 0x00102030u; };
    for (int start = 0; start < 5; ++start)
        for (std::size_t length = 1; length <= coverage.size(); ++length) {
            std::vector<std::uint32_t> row(32), alone(32);
            for (int x = 0; x < 32; ++x) row[x] = alone[x] = background(x);
            const Raster raster{row.data(), 32, 32, 1, 0, 0, 32, 1};
            GlyphMask mask;
            mask.width = static_cast<int>(length);
            mask.height = 1;
            mask.coverage.assign(coverage.begin(), coverage.begin() + static_cast<std::ptrdiff_t>(length));
            wincompat::gdi::composite_mask(raster, mask, start, 0, color);
            for (std::size_t i = 0; i < length; ++i) {
                const Raster one{alone.data(), 32, 32, 1, 0, 0, 32, 1};
                GlyphMask pixel;
                pixel.width = pixel.height = 1;
                pixel.coverage = {coverage[i]};
                wincompat::gdi::composite_mask(one, pixel, start + static_cast<std::int64_t>(i), 0, color);
            }
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(row[x] & 0xFFFFFF, alone[x] & 0xFFFFFF) << "start " << start << ", length " << length << ", x " << x;
        }
}
