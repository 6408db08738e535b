// gdi/fonts.cpp — CreateFontW: the request matched through our fontconfig
// configuration, its face taken from the face cache, and its size and cell
// metrics fixed.
#include "gdi/fonts.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "common/text.h"
#include "gdi/font_config.h"
#include "gdi/text/face_cache.h"
#include "gdi/text/fallback_chain.h"
#include "wincompat/gdi32.h"

namespace wincompat::gdi {

namespace {

// Ascent + descent of the face per unit of em, to turn a cell height into
// an em size.
double cell_per_em(cairo_font_face_t* face) {
    constexpr double probe = 100.0;
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, probe, probe);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &size, &identity, options);
    cairo_font_extents_t extents{};
    cairo_scaled_font_extents(scaled, &extents);
    cairo_scaled_font_destroy(scaled);
    cairo_font_options_destroy(options);
    double cell = (extents.ascent + extents.descent) / probe;
    return cell > 0 ? cell : 1.0;
}

}  // namespace

FontRequest default_font_request() { return FontRequest{"DejaVu Sans", 16, FW_NORMAL, false}; }

std::shared_ptr<Font> realise_font(const FontRequest& request) {
    static std::atomic<std::uint64_t> serials{0};
    FcPattern* pattern = request_pattern(request);
    FcPattern* matched = FontConfig::instance().match(pattern);
    FcPatternDestroy(pattern);
    if (!matched) return nullptr;
    auto face = cached_face(matched);
    FcPatternDestroy(matched);
    if (!face) return nullptr;

    auto font = std::make_shared<Font>();
    font->request = request;
    font->face = face;
    if (request.height < 0)
        font->em_size = -static_cast<double>(request.height);
    else
        font->em_size = (request.height == 0 ? 16.0 : request.height) / cell_per_em(face->cairo_face());
    font->scaled = face->at_size(font->em_size);
    if (cairo_scaled_font_status(font->scaled.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_font_extents_t extents{};
    cairo_scaled_font_extents(font->scaled.get(), &extents);
    // Far beyond anything a surface holds, sizes stop growing: the cell's
    // sum stays an int.
    auto whole_pixels = [](double v) { return static_cast<int>(std::clamp(std::ceil(v), 0.0, double{1 << 28})); };
    font->ascent = whole_pixels(extents.ascent);
    font->descent = whole_pixels(extents.descent);
    font->serial = serials.fetch_add(1, std::memory_order_relaxed) + 1;
    return font;
}

}  // namespace wincompat::gdi

using namespace wincompat::gdi;

HFONT CreateFontW(int height, int, int, int, int weight, DWORD italic, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                  DWORD, LPCWSTR face_name) {
    FontRequest request{wincompat::to_utf8(face_name), height, weight, italic != 0};
    auto font = realise_font(request);
    if (!font) return nullptr;
    std::lock_guard lock(gdi_mutex());
    return static_cast<HFONT>(register_object(std::move(font)));
}
