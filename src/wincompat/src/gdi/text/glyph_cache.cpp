// gdi/text/glyph_cache.cpp — rasterising a glyph into an A8 image with
// cairo and keeping its inked part, once per face, size and glyph.
#include "gdi/text/glyph_cache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <mutex>

#include "gdi/text/font_face.h"
#include "gdi/text/lru_cache.h"

namespace wincompat::gdi {

namespace {

// Room for the glyphs of many faces and sizes (a glyph of text size costs
// about 200 bytes).
constexpr std::size_t kMaskBudget = 8u << 20;

struct GlyphKey {
    std::uint64_t face;
    std::uint64_t em;  // the bits of the em size
    unsigned long glyph;
    bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& key) const {
        return mix_hash(mix_hash(std::hash<std::uint64_t>{}(key.face), key.em), key.glyph);
    }
};

std::mutex& masks_mutex() {
    static std::mutex mutex;
    return mutex;
}

LruCache<GlyphKey, std::shared_ptr<const GlyphMask>, GlyphKeyHash, std::equal_to<>>& masks() {
    static LruCache<GlyphKey, std::shared_ptr<const GlyphMask>, GlyphKeyHash, std::equal_to<>> cache(kMaskBudget);
    return cache;
}

std::shared_ptr<const GlyphMask> rasterise(cairo_scaled_font_t* font, unsigned long glyph) {
    auto mask = std::make_shared<GlyphMask>();
    cairo_glyph_t g{glyph, 0, 0};
    cairo_text_extents_t ink{};
    cairo_scaled_font_glyph_extents(font, &g, 1, &ink);
    if (ink.width <= 0 || ink.height <= 0) return mask;
    // The ink box with a pixel to spare on each side (hinting may move an
    // edge past the unhinted extents).
    const int left = static_cast<int>(std::floor(ink.x_bearing)) - 1;
    const int top = static_cast<int>(std::floor(ink.y_bearing)) - 1;
    const int width = static_cast<int>(std::ceil(ink.x_bearing + ink.width)) + 1 - left;
    const int height = static_cast<int>(std::ceil(ink.y_bearing + ink.height)) + 1 - top;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairo_create(image);
    cairo_set_scaled_font(cr, font);
    g.x = -left;
    g.y = -top;
    cairo_show_glyphs(cr, &g, 1);
    cairo_destroy(cr);
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // Only the inked rows and columns are kept.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; data && y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (data[y * stride + x]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= x0) {
        mask->left = left + x0;
        mask->top = top + y0;
        mask->width = x1 - x0 + 1;
        mask->height = y1 - y0 + 1;
        mask->coverage.resize(static_cast<std::size_t>(mask->width) * mask->height);
        for (int y = 0; y < mask->height; ++y)
            std::copy_n(data + (y0 + y) * stride + x0, mask->width,
                        mask->coverage.data() + static_cast<std::size_t>(y) * mask->width);
    }
    cairo_surface_destroy(image);
    return mask;
}

}  // namespace

std::shared_ptr<const GlyphMask> glyph_mask(const FontFace& face, cairo_scaled_font_t* font, double em_pixels,
                                            unsigned long glyph) {
    const GlyphKey key{face.serial(), std::bit_cast<std::uint64_t>(em_pixels), glyph};
    {
        std::lock_guard lock(masks_mutex());
        if (auto* found = masks().find(key)) return *found;
    }
    auto mask = rasterise(font, glyph);
    const std::size_t cost = sizeof(GlyphMask) + 64 + mask->coverage.size();
    std::lock_guard lock(masks_mutex());
    if (auto* kept = masks().insert(key, mask, cost)) return *kept;
    return mask;
}

}  // namespace wincompat::gdi
