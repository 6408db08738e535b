// widgets/pixel_math.h — the saturating pixel arithmetic, for the widgets.
#pragma once

#include "graphics/pixel_math.h"

namespace orvalume::widgets {

using graphics::add_px;
using graphics::saturate_int;
using graphics::truncate_wide;
using graphics::unit_clamp;

}  // namespace orvalume::widgets
