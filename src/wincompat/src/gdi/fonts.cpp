// gdi/fonts.cpp — CreateFontW: the request matched through our fontconfig
// configuration and turned into a cairo-ft font face.
#include "gdi/fonts.h"

#include <cairo-ft.h>

#include "gdi/font_config.h"
#include "common/text.h"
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
    FcPattern* pattern = FcPatternCreate();
    if (!request.family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
    int weight = request.weight <= 0 ? FW_NORMAL : request.weight;
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPattern* matched = FontConfig::instance().match(pattern);
    FcPatternDestroy(pattern);
    if (!matched) return nullptr;

    auto font = std::make_shared<Font>();
    font->face = cairo_ft_font_face_create_for_pattern(matched);  // keeps its own reference
    FcPatternDestroy(matched);
    if (cairo_font_face_status(font->face) != CAIRO_STATUS_SUCCESS) return nullptr;

    if (request.height < 0)
        font->em_size = -static_cast<double>(request.height);
    else
        font->em_size = (request.height == 0 ? 16.0 : request.height) / cell_per_em(font->face);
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
