// widgets/container.h — the widget that arranges its children; its layout
// settings are read by layout::FlexLayout.
#pragma once

#include "widgets/widget.h"

namespace orvalume::widgets {

class Container : public Widget {
public:
    // Values outside the enums are stored as given (Python can make them);
    // flex_layout.cpp says how each one lays out.
    enum class LayoutMode : int { None = 0, Column = 1, Row = 2, Grid = 3 };
    enum class Align : int { Start = 0, Center = 1, End = 2, Stretch = 3 };
    enum class Justify : int { Start = 0, Center = 1, End = 2, SpaceBetween = 3 };

    // 900 x 600, padding 20, column layout with a gap of 12 and 2 grid columns.
    Container();

    // Square fill with the background, no border (the children follow).
    void paint_self(graphics::Renderer& renderer) override;
    // Its fill only.
    PaintReach paint_reach() const override { return PaintReach::box; }

    void set_layout(LayoutMode mode) { layout_mode_ = mode; }
    LayoutMode layout() const { return layout_mode_; }
    void set_align(Align align) { align_ = align; }
    Align align() const { return align_; }
    void set_justify(Justify justify) { justify_ = justify; }
    Justify justify() const { return justify_; }
    // Any value, negative included.
    void set_gap(int gap) { gap_ = gap; }
    int gap() const { return gap_; }
    // 0 or a negative count stores 1.
    void set_grid_columns(int columns) { grid_columns_ = columns > 0 ? columns : 1; }
    int grid_columns() const { return grid_columns_; }

private:
    LayoutMode layout_mode_ = LayoutMode::Column;
    Align align_ = Align::Start;
    Justify justify_ = Justify::Start;
    int gap_ = 12;
    int grid_columns_ = 2;
};

}  // namespace orvalume::widgets
