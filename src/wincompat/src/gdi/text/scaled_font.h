// gdi/text/scaled_font.h — an owned reference to a cairo scaled font: a
// face at one size with the layer's rendering options, whose glyph images
// cairo keeps in its own bounded cache.
#pragma once

#include <cairo.h>

#include <memory>

namespace wincompat::gdi {

struct ScaledFontRelease {
    void operator()(cairo_scaled_font_t* font) const { cairo_scaled_font_destroy(font); }
};
using ScaledFontPtr = std::unique_ptr<cairo_scaled_font_t, ScaledFontRelease>;

}  // namespace wincompat::gdi
