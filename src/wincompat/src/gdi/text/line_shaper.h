// gdi/text/line_shaper.h — turning a line of characters into a ShapedLine:
// each character from the font when it has it, else from the first font of
// the fallback list that does; runs split where the face, the script or the
// bidirectional level changes; runs ordered for display and shaped with
// HarfBuzz.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "gdi/text/fallback_chain.h"
#include "gdi/text/shaped_line.h"

namespace wincompat::gdi {

struct Font;

// `fallback` gives the list for the font's request; it is called only when
// a character is missing from the font itself.
std::shared_ptr<const ShapedLine> shape_line(const Font& font, std::u32string_view text,
                                             const std::function<const FallbackChain*()>& fallback);

}  // namespace wincompat::gdi
