// graphics/int_range.h — narrowing wide pixel arithmetic back to int.
//
// Positions and sizes arrive unchecked (any int), so sums of them are
// computed in int64 and saturated at the int range when stored.
#pragma once

#include <cstdint>
#include <limits>

namespace orvalume::graphics {

// Narrows a wide value to int, saturating at the int range.
constexpr int saturate_int(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
}

// a + b without overflow.
constexpr int add_px(int a, std::int64_t b) { return saturate_int(std::int64_t{a} + b); }

}  // namespace orvalume::graphics
