// graphics/font_cache.h — the process-wide cache of text fonts, one per
// family and point size, created on first use and kept until the process
// ends (every renderer of every window shares them).
#pragma once

#include <string_view>

#include "platform/win32_api.h"

namespace orvalume::graphics {

// The font for `family` at `size` points (size <= 0 means 16), created for
// the resolution of `dc` on first use. May be null when the font could not
// be created; that outcome is cached too. Finding a font made before
// allocates nothing.
HFONT get_font(HDC dc, std::string_view family, int size);

}  // namespace orvalume::graphics
