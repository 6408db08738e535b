// gdi/raster.h — the pixels one drawing call may change: a DC's surface as
// 32-bit words, cut to the DC's clip, and the span writes that every
// primitive paints with. Coordinates may lie anywhere in 64 bits; whatever
// falls outside the clip is left out before a pixel is touched.
//
// A pixel is 0x??RRGGBB (cairo's RGB24): the top byte is no part of the
// colour, and neither the X server (depth 24) nor GetPixel looks at it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "wincompat/types.h"

namespace wincompat::gdi {

// The word a COLORREF (0x00BBGGRR) is stored as, and back.
constexpr std::uint32_t pixel_of(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
constexpr COLORREF colorref_of(std::uint32_t p) { return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16); }

struct Raster {
    std::uint32_t* pixels = nullptr;
    std::ptrdiff_t stride = 0;  // words per row
    int width = 0, height = 0;  // the surface
    // The clip within the surface: [left, right) x [top, bottom).
    int left = 0, top = 0, right = 0, bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    std::uint32_t* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }

    // Row y from x0 up to (not including) x1.
    void span(std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint32_t color) const {
        if (y < top || y >= bottom) return;
        x0 = std::max<std::int64_t>(x0, left);
        x1 = std::min<std::int64_t>(x1, right);
        if (x0 < x1) std::fill(row(static_cast<int>(y)) + x0, row(static_cast<int>(y)) + x1, color);
    }
    // [x0, x1) x [y0, y1).
    void rect(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::uint32_t color) const {
        y0 = std::max<std::int64_t>(y0, top);
        y1 = std::min<std::int64_t>(y1, bottom);
        for (std::int64_t y = y0; y < y1; ++y) span(y, x0, x1, color);
    }
    void dot(std::int64_t x, std::int64_t y, std::uint32_t color) const {
        if (x >= left && x < right && y >= top && y < bottom) row(static_cast<int>(y))[x] = color;
    }
};

}  // namespace wincompat::gdi
