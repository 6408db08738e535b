// graphics/color.h — the colour value every painter takes.
#pragma once

#include <cstdint>

namespace orvalume::graphics {

// Four bytes in memory order r, g, b, a; read as a little-endian 32-bit word
// a colour is a<<24 | b<<16 | g<<8 | r. Alpha 255 is opaque; drawing uses
// only r, g and b.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};
static_assert(sizeof(Color) == 4);

}  // namespace orvalume::graphics
