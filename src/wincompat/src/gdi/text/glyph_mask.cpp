// gdi/text/glyph_mask.cpp — compositing coverage masks into 32-bit pixels,
// with cairo's rounding, four pixels at a time where the CPU has SSE2.
#include "gdi/text/glyph_mask.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wincompat::gdi {

namespace {

// a * b / 255, rounded, as pixman multiplies 8-bit values.
inline std::uint32_t mul_un8(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 0x80;
    return ((t >> 8) + t) >> 8;
}

// One pixel moved towards `color` by the coverage m: the colour taken by m
// plus what is there taken by the rest, each rounded, the sum held at 255
// (cairo's OVER of a solid colour through an A8 mask).
inline std::uint32_t blend(std::uint32_t pixel, std::uint32_t color, std::uint32_t m) {
    const std::uint32_t rest = 255 - m;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t c = mul_un8((color >> shift) & 0xFF, m) + mul_un8((pixel >> shift) & 0xFF, rest);
        out |= std::min(c, 255u) << shift;
    }
    return out;
}

// The same blend for a row of n pixels and their coverages.
void blend_row(std::uint32_t* pixels, const std::uint8_t* cover, int n, std::uint32_t color) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes, where the products and their
    // rounding fit exactly; runs without coverage are skipped and runs of
    // full coverage stored.
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(0x80);
    const __m128i source = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero);
    auto mul = [&](__m128i a, __m128i b) {
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; i + 4 <= n; i += 4) {
        std::uint32_t four;
        std::memcpy(&four, cover + i, 4);
        if (four == 0) continue;
        if (four == 0xFFFFFFFFu) {
            std::fill_n(pixels + i, 4, color);
            continue;
        }
        const __m128i m16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
        const __m128i pairs = _mm_unpacklo_epi16(m16, m16);
        const __m128i m_lo = _mm_unpacklo_epi32(pairs, pairs), m_hi = _mm_unpackhi_epi32(pairs, pairs);
        const __m128i dest = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        const __m128i d_lo = _mm_unpacklo_epi8(dest, zero), d_hi = _mm_unpackhi_epi8(dest, zero);
        const __m128i lo = _mm_add_epi16(mul(source, m_lo), mul(d_lo, _mm_sub_epi16(full, m_lo)));
        const __m128i hi = _mm_add_epi16(mul(source, m_hi), mul(d_hi, _mm_sub_epi16(full, m_hi)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t m = cover[i];
        if (m == 255) pixels[i] = color;
        else if (m != 0) pixels[i] = blend(pixels[i], color, m);
    }
}

}  // namespace

void composite_mask(const Raster& r, const GlyphMask& mask, std::int64_t x, std::int64_t baseline,
                    std::uint32_t color) {
    const std::int64_t left = x + mask.left, top = baseline + mask.top;
    const std::int64_t x0 = std::max<std::int64_t>(left, r.left);
    const std::int64_t x1 = std::min<std::int64_t>(left + mask.width, r.right);
    const std::int64_t y0 = std::max<std::int64_t>(top, r.top);
    const std::int64_t y1 = std::min<std::int64_t>(top + mask.height, r.bottom);
    if (x0 >= x1 || y0 >= y1) return;
    for (std::int64_t y = y0; y < y1; ++y)
        blend_row(r.row(static_cast<int>(y)) + x0, mask.coverage.data() + (y - top) * mask.width + (x0 - left),
                  static_cast<int>(x1 - x0), color);
}
}  // namespace wincompat::gdi
