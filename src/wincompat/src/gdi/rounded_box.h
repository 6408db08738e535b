// gdi/rounded_box.h — which pixels of its box a RoundRect or an Ellipse
// covers, row by row. An ellipse is a round rectangle whose corners are the
// whole box.
//
// Every row of such a shape is one run, symmetric in the box: it starts
// `indent` pixels in from the box's left side and ends as far in from its
// right side. Rows in the middle have indent 0; the first and last rows take
// theirs from the corner ellipse, whose quarters round the corners. The
// corner ellipse is stepped pixel by pixel from its widest rows towards its
// tips, each step going to the neighbour where the ellipse's equation errs
// least, as Windows draws ellipses (an ellipse of even width never reaches
// its tip rows: they stay as wide as its straight part, which is nothing).
// A corner ellipse too large to step (only coordinates near the int range
// make one) is measured row by row instead.
#pragma once

#include <cstdint>

namespace wincompat::gdi {

class RoundedBox {
public:
    // An indent no row has: the row lies outside the box.
    static constexpr std::int64_t kOutside = INT64_MAX / 4;

    // The box [left, right) x [top, bottom), normalised and not empty, with
    // corner ellipses corner_w x corner_h (full diameters) cut to the box.
    // Corners two pixels or less across leave the box square.
    RoundedBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, std::int64_t corner_w,
               std::int64_t corner_h);

    std::int64_t left() const { return left_; }
    std::int64_t top() const { return top_; }
    std::int64_t right() const { return right_; }
    std::int64_t bottom() const { return bottom_; }
    std::int64_t width() const { return right_ - left_; }
    std::int64_t height() const { return bottom_ - top_; }
    bool square() const { return corner_w_ == 0; }

    // Row y's indent (y in device coordinates); kOutside outside the box and
    // for a row that has no pixels (indent past the box's middle).
    std::int64_t indent(std::int64_t y) const;

private:
    std::int64_t corner_indent(std::int64_t row) const;  // row of the corner ellipse from its top

    std::int64_t left_, top_, right_, bottom_;
    std::int64_t corner_w_ = 0, corner_h_ = 0;  // 0: square
    const std::int32_t* stepped_ = nullptr;       // indents of the corner's top rows, when stepped
};

}  // namespace wincompat::gdi
