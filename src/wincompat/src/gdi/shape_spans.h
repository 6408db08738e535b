// gdi/shape_spans.h — the closed shapes and lines of GDI painted as spans of
// pixels, aliased, with GDI's pixel rules.
//
// A closed shape's pixels (see RoundedBox) are split into its outline, the
// pixels of the shape next to one outside it (left, right, above or below),
// and its inside. A one-pixel pen paints the outline and the brush the
// inside. A wider PS_SOLID pen is centred on the outline ("the pen is
// centered on the frame", as CreatePen says of widths above one): it is a
// wide line from each outline pixel to the next one round the shape. Without
// a pen the brush covers the whole shape, except that a shape with square
// corners then leaves out its right column and bottom row.
//
// A one-pixel line paints one pixel per step along its longer axis and
// leaves out its end point. A wider line is a body, the line moved out
// across by half the pen's width on both sides (wide_body in the source
// says how that is rounded), with a round end on both end points: the pen's
// nib, the pixels [c - w/2, c - w/2 + w) across and down from the end point
// c, less the nib's four corner pixels once the pen is three or more wide.
// These are the pixels Windows (as run under Wine) paints.
#pragma once

#include <cstdint>
#include <optional>

#include "gdi/raster.h"
#include "gdi/rounded_box.h"

namespace wincompat::gdi {

struct PenSpec {
    bool visible = true;  // false: PS_NULL
    int width = 1;
    std::uint32_t color = 0;
};

// The shape with `brush` inside (none: hollow) and `pen` on its outline.
void paint_rounded_box(const Raster& raster, const RoundedBox& box, std::optional<std::uint32_t> brush,
                       const PenSpec& pen);

// The line from (x0, y0) to (x1, y1).
void paint_line(const Raster& raster, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                const PenSpec& pen);

}  // namespace wincompat::gdi
