// gdi/scaled_copy.cpp — stretching a picture, and the kept scaled copy.
#include "gdi/scaled_copy.h"

namespace wincompat::gdi {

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

ScaledCopy::~ScaledCopy() {
    if (copy_) cairo_surface_destroy(copy_);
}

cairo_surface_t* ScaledCopy::get(cairo_surface_t* picture, int picture_w, int picture_h, bool opaque, int w, int h,
                                 cairo_filter_t filter) {
    if (w <= 0 || h <= 0 || picture_w <= 0 || picture_h <= 0 || static_cast<long long>(w) * h > kMaxPixels)
        return nullptr;
    std::lock_guard lock(mutex_);
    if (!copy_ || width_ != w || height_ != h || filter_ != filter) {
        if (copy_) cairo_surface_destroy(copy_);
        copy_ = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
        width_ = w;
        height_ = h;
        filter_ = filter;
        if (cairo_surface_status(copy_) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(copy_);
            copy_ = nullptr;
            return nullptr;
        }
        cairo_t* cr = cairo_create(copy_);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        paint_stretched(cr, picture, picture_w, picture_h, 0, 0, w, h, filter);
        cairo_destroy(cr);
        cairo_surface_flush(copy_);
    }
    return cairo_surface_reference(copy_);
}

}  // namespace wincompat::gdi
