// graphics/pixel_math.h — wide, saturating arithmetic for pixel values.
//
// Sizes, margins, gaps and values reach layout and painting unchecked (any
// int from Python, any double). Geometry is computed in int64 and narrowed
// here, so a huge or hostile value saturates instead of overflowing.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace orvalume::graphics {

// Narrows a wide value to int, saturating at the int range.
constexpr int saturate_int(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
}

// base + delta without overflow: painters offset positions that may hold
// any int.
constexpr int add_px(int base, std::int64_t delta) { return saturate_int(std::int64_t{base} + delta); }

// Truncates a double toward zero into int64, saturating; NaN gives `nan_value`.
inline std::int64_t truncate_wide(double v, std::int64_t nan_value = 0) {
    if (std::isnan(v)) return nan_value;
    // 2^62 keeps the conversion defined and is far beyond any pixel range.
    constexpr double limit = 4611686018427387904.0;
    if (v >= limit) return static_cast<std::int64_t>(limit);
    if (v <= -limit) return -static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(v);
}

// A double limited to [0, 1]; NaN counts as the lower bound.
inline double unit_clamp(double v) {
    if (std::isnan(v) || v < 0.0) return 0.0;
    return v > 1.0 ? 1.0 : v;
}

}  // namespace orvalume::graphics
