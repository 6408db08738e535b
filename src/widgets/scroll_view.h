// widgets/scroll_view.h — a viewport onto its children: they are painted
// shifted by the scroll offsets and clipped to its box, with scroll bars when
// they reach beyond it, and hit-tested with the same shift.
//
// The view never places its children: they keep the window positions they
// are given (of the unscrolled content), and the extent follows from those.
#pragma once

#include "widgets/scrollable.h"
#include "widgets/widget.h"

namespace orvalume::widgets {

// Scrollable lets the App's wheel routing find and scroll the view.
class ScrollView : public Widget, public Scrollable {
public:
    // 520 x 240, padding 12, radius 12, border 1, no surface; not focusable.
    ScrollView();

    // The box; the children follow clipped to it and shifted by the
    // offsets, then the scroll bars over them.
    void paint_self(graphics::Renderer& renderer) override;
    // Fill, border and scroll bars, all inside its box.
    PaintReach paint_reach() const override { return PaintReach::box; }
    void paint_over_children(graphics::Renderer& renderer) override;
    bool clips_children() const override { return true; }
    Offset content_offset() const override { return {scroll_x_, scroll_y_}; }
    // Widget::add_child, then the offsets are limited to the new extent.
    void add_child(const std::shared_ptr<Widget>& child) override;

    // How far the children reach past the view's left (top) edge: 0 without
    // children. Walked afresh on every call.
    int content_width() const;
    int content_height() const;
    int max_scroll_x() const;
    int max_scroll_y() const;

    // Limits both offsets to [0, max]. Later moves or resizes do not limit
    // them again until the next scroll operation.
    void clamp_scroll();
    void set_scroll_x(int x);
    void set_scroll_y(int y);
    void scroll_by_x(int dx) override;
    // Vertical: the wheel scrolls through this one.
    void scroll_by(int dy) override;
    int scroll_x() const { return scroll_x_; }
    int scroll_y() const { return scroll_y_; }

private:
    int scroll_x_ = 0;
    int scroll_y_ = 0;
};

}  // namespace orvalume::widgets
