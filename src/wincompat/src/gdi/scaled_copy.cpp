// gdi/scaled_copy.cpp — stretching a picture, and the kept scaled copy.
#include "gdi/scaled_copy.h"

#include <algorithm>
#include <cstdint>

namespace wincompat::gdi {

// Saves the context, clips to the rectangle, moves the origin to (x, y) and scales so the
// picture's size maps onto w x h (a 100-wide picture into w = 50 scales by 0.5); the restore gives
// the caller back its clip and matrix.
void paint_stretched(cairo_t* cr, cairo_surface_t* picture, int picture_w, int picture_h, int x, int y, int w, int h,
                     cairo_filter_t filter) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, static_cast<double>(w) / picture_w, static_cast<double>(h) / picture_h);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);  // no fading at the edges
    cairo_paint(cr);
    cairo_restore(cr);
}

void paint_copy(const Raster& r, cairo_surface_t* copy, int x, int y) {
    const int w = cairo_image_surface_get_width(copy), h = cairo_image_surface_get_height(copy);
    // The stride is in bytes; both formats hold 32-bit pixels, so dividing by 4 gives pixels per
    // row.
    const int stride = cairo_image_surface_get_stride(copy) / 4;
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(copy));
    if (!pixels) return;
    const bool opaque = cairo_image_surface_get_format(copy) == CAIRO_FORMAT_RGB24;
    // The copy's rectangle cut to the raster's clip, in 64 bits so that x + w cannot overflow an
    // int.
    const std::int64_t x0 = std::max<std::int64_t>(x, r.left), x1 = std::min<std::int64_t>(std::int64_t{x} + w, r.right);
    const std::int64_t y0 = std::max<std::int64_t>(y, r.top), y1 = std::min<std::int64_t>(std::int64_t{y} + h, r.bottom);
    if (x1 <= x0 || y1 <= y0) return;  // wholly outside the clip
    for (std::int64_t row = y0; row < y1; ++row) {
        // row - y is the copy's own row: with y = 10, device row 12 reads copy row 2.
        const std::uint32_t* from = pixels + (row - y) * stride + (x0 - x);
        std::uint32_t* to = r.row(static_cast<int>(row)) + x0;
        if (opaque) {
            std::copy(from, from + (x1 - x0), to);
            continue;
        }
        for (std::int64_t n = x1 - x0; n > 0; --n, ++from, ++to) {
            const std::uint32_t s = *from, alpha = s >> 24;
            // Fully transparent source pixels (alpha 0) leave the destination as it is.
            if (alpha == 0xFF) {
                *to = s;
            } else if (alpha != 0) {
                // Premultiplied: the source plus what is there taken by the
                // rest of the alpha.
                const std::uint32_t rest = 255 - alpha, d = *to;
                std::uint32_t out = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    // d * rest / 255 rounded to nearest without dividing: for d = 255 and rest =
                    // 255, t = 65153, and (65153 + 254) >> 8 = 255.
                    std::uint32_t t = ((d >> shift) & 0xFF) * rest + 0x80;
                    t = ((t >> 8) + t) >> 8;
                    // Done for all four bytes, alpha included, each clamped to 255.
                    out |= std::min<std::uint32_t>(((s >> shift) & 0xFF) + t, 255) << shift;
                }
                *to = out;
            }
        }
    }
}

ScaledCopy::~ScaledCopy() {
    if (copy_) cairo_surface_destroy(copy_);
}

cairo_surface_t* ScaledCopy::get(cairo_surface_t* picture, int picture_w, int picture_h, bool opaque, int w, int h,
                                 cairo_filter_t filter) {
    // Checked before locking; the pixel count is a long long so w * h cannot overflow.
    if (w <= 0 || h <= 0 || picture_w <= 0 || picture_h <= 0 || static_cast<long long>(w) * h > kMaxPixels)
        return nullptr;
    std::lock_guard lock(mutex_);
    // Only size and filter decide whether the kept copy is reused.
    if (!copy_ || width_ != w || height_ != h || filter_ != filter) {
        if (copy_) cairo_surface_destroy(copy_);
        copy_ = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
        width_ = w;
        height_ = h;
        filter_ = filter;
        // copy_ goes back to null, so the next call tries to make it again.
        if (cairo_surface_status(copy_) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(copy_);
            copy_ = nullptr;
            return nullptr;
        }
        cairo_t* cr = cairo_create(copy_);
        // SOURCE replaces the new surface's pixels, alpha included, instead of blending over them.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        paint_stretched(cr, picture, picture_w, picture_h, 0, 0, w, h, filter);
        cairo_destroy(cr);
        // Flushes cairo's drawing so that paint_copy can read the raw pixel data.
        cairo_surface_flush(copy_);
    }
    return cairo_surface_reference(copy_);
}

}  // namespace wincompat::gdi
