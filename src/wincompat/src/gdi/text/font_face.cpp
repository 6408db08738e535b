// gdi/text/font_face.cpp — opening a face from its fontconfig pattern.
#include "gdi/text/font_face.h"

#include <cairo-ft.h>

#include <atomic>

#include "gdi/bounded_file.h"

namespace wincompat::gdi {

// A pattern without FC_INDEX keeps index 0, which means the first face with no named instance.
std::shared_ptr<const FontFace> FontFace::open(FcPattern* pattern) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch) return nullptr;
    FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
    // A private font's file may have been replaced since it was added.
    if (!is_bounded_regular_file(reinterpret_cast<const char*>(file))) return nullptr;

    std::shared_ptr<FontFace> face(new FontFace);
    static std::atomic<std::uint64_t> serials{0};
    // The serial is taken before any step can fail, so a failed open also uses one up. Counting
    // from 1 means no opened face ever has serial 0.
    face->serial_ = serials.fetch_add(1, std::memory_order_relaxed) + 1;
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(reinterpret_cast<const char*>(file));
    // On every early return, the shared_ptr deletes the partly built face, and the destructor
    // frees only the members that were already set.
    if (!blob) return nullptr;
    // The low 16 bits pick the face of a collection, the high ones a named
    // instance of a variable font (1-based).
    face->hb_face_ = hb_face_create(blob, static_cast<unsigned>(index) & 0xFFFF);
    hb_blob_destroy(blob);
    // A file that HarfBuzz cannot read as a font gives a face with no glyphs.
    if (hb_face_get_glyph_count(face->hb_face_) == 0) return nullptr;
    face->units_per_em_ = hb_face_get_upem(face->hb_face_);
    face->shaper_ = hb_font_create(face->hb_face_);
    if (const unsigned instance = static_cast<unsigned>(index) >> 16; instance > 0)
        hb_font_set_var_named_instance(face->shaper_, instance - 1);
    // An immutable font can be used by any number of threads at once.
    hb_font_make_immutable(face->shaper_);

    FcCharSet* charset = nullptr;
    // Without a charset, has() answers false for every character.
    if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) == FcResultMatch) face->charset_ = FcCharSetCopy(charset);

    face->cairo_face_ = cairo_ft_font_face_create_for_pattern(pattern);  // takes its own reference
    if (cairo_font_face_status(face->cairo_face_) != CAIRO_STATUS_SUCCESS) return nullptr;
    return face;
}

FontFace::~FontFace() {
    if (cairo_face_) cairo_font_face_destroy(cairo_face_);
    if (shaper_) hb_font_destroy(shaper_);
    if (hb_face_) hb_face_destroy(hb_face_);
    if (charset_) FcCharSetDestroy(charset_);
}

// The font matrix scales the em to em_pixels, and the device matrix stays identity. The returned
// ScaledFontPtr owns the new scaled font.
ScaledFontPtr FontFace::at_size(double em_pixels) const {
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, em_pixels, em_pixels);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    ScaledFontPtr scaled(cairo_scaled_font_create(cairo_face_, &size, &identity, options));
    cairo_font_options_destroy(options);
    return scaled;
}

}  // namespace wincompat::gdi
