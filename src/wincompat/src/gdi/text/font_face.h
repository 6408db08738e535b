// gdi/text/font_face.h — one face of a font file, ready to shape and to
// draw: its character coverage, a HarfBuzz font for shaping (in font units)
// and a cairo face for drawing, both read from the file that fontconfig
// named. Immutable once opened, so every thread may use it at once.
#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <cstdint>
#include <memory>

#include "gdi/text/scaled_font.h"

namespace wincompat::gdi {

class FontFace {
public:
    // The face that a rendered fontconfig pattern (FcFontMatch or
    // FcFontRenderPrepare) names by file and index; null when the file
    // cannot be read as a font or is no bounded regular file (a FIFO would
    // block the reader).
    static std::shared_ptr<const FontFace> open(FcPattern* pattern);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool has(char32_t c) const { return charset_ && FcCharSetHasChar(charset_, c); }
    // Unique to this opened face, never reused: what caches of its glyphs key on.
    std::uint64_t serial() const { return serial_; }
    // Shapes in font units: scale = units per em.
    hb_font_t* shaper() const { return shaper_; }
    unsigned units_per_em() const { return units_per_em_; }
    cairo_font_face_t* cairo_face() const { return cairo_face_; }
    // This face at an em of `em_pixels`, antialiased in grey, with its
    // metrics in whole pixels.
    ScaledFontPtr at_size(double em_pixels) const;

private:
    FontFace() = default;

    std::uint64_t serial_ = 0;
    FcCharSet* charset_ = nullptr;
    hb_face_t* hb_face_ = nullptr;
    hb_font_t* shaper_ = nullptr;
    unsigned units_per_em_ = 1000;
    cairo_font_face_t* cairo_face_ = nullptr;
};

}  // namespace wincompat::gdi
