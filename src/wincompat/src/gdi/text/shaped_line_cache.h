// gdi/text/shaped_line_cache.h — the shaped lines of recent texts, per font
// and font-set generation, so that text drawn again (every frame draws all
// of it) is neither matched nor shaped again. Bounded by an estimate of the
// memory the lines take; thread-safe.
#pragma once

#include <memory>
#include <string_view>

#include "gdi/text/shaped_line.h"

namespace wincompat::gdi {

struct Font;

// `utf8` may hold any bytes: each invalid part shows as U+FFFD, as in every
// conversion of the layer. Never null.
std::shared_ptr<const ShapedLine> shaped_line(const Font& font, std::string_view utf8);

}  // namespace wincompat::gdi
