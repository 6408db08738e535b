// gdi/scaled_copy.h — a picture kept scaled to the size it was last drawn
// at, so that a picture shown at one size frame after frame is filtered
// once and only copied after that.
//
// Map: paint_stretched (the one way a picture is stretched over a
// rectangle), paint_copy (a kept copy put into pixels as it is),
// ScaledCopy (the kept copy of one picture).
#pragma once

#include <cairo.h>

#include <mutex>

#include "gdi/raster.h"

namespace wincompat::gdi {

// Paints the whole of `picture` (picture_w x picture_h) stretched over the
// rectangle (x, y, w, h) of `cr`, aspect not kept, edges padded rather than
// faded, clipped to the rectangle.
void paint_stretched(cairo_t* cr, cairo_surface_t* picture, int picture_w, int picture_h, int x, int y, int w, int h,
                     cairo_filter_t filter);

// Puts `copy` (an RGB24 or premultiplied ARGB32 image) with its top-left
// corner at (x, y) into the raster, within its clip: opaque pixels as they
// are, others over what is there (cairo's OVER, rounded as cairo rounds).
void paint_copy(const Raster& raster, cairo_surface_t* copy, int x, int y);

// One copy per picture, remade when the size or filter asked for changes.
// Copies larger than kMaxPixels are not kept (memory stays bounded); such
// draws stretch the picture itself.
class ScaledCopy {
public:
    static constexpr long long kMaxPixels = 1LL << 23;  // 32 MiB of pixels

    ScaledCopy() = default;
    ~ScaledCopy();
    ScaledCopy(const ScaledCopy&) = delete;
    ScaledCopy& operator=(const ScaledCopy&) = delete;

    // The picture at w x h (a new reference the caller destroys), made now
    // when the kept copy has another size or filter; null when w or h is
    // not positive or the copy would be too large. `opaque` pictures are
    // kept without alpha, so that copying them is a plain blit.
    cairo_surface_t* get(cairo_surface_t* picture, int picture_w, int picture_h, bool opaque, int w, int h,
                         cairo_filter_t filter);

private:
    std::mutex mutex_;
    cairo_surface_t* copy_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    cairo_filter_t filter_ = CAIRO_FILTER_FAST;
};

}  // namespace wincompat::gdi
