// widgets/widget_tree.cpp — the tree walks: the shown-widget walk that
// painting and the floating hit share, the descent of hit testing, content
// coordinates and reachability.
//
// Map: walk_shown() is the paint order; Painter turns it into renderer calls
// and FloatingHit into the topmost floating widget under a point.
#include "widgets/widget_tree.h"

#include <algorithm>
#include <cstdint>

#include "graphics/renderer.h"
#include "widgets/pixel_math.h"

namespace orvalume::widgets {

namespace {

// A rectangle in the coordinates the walk started in (the window's).
struct Box {
    int x, y, w, h;
    // All four edges inside, as Widget::contains; computed wide.
    bool holds(int px, int py) const {
        return x <= px && px <= std::int64_t{x} + w && y <= py && py <= std::int64_t{y} + h;
    }
};

// Where the widgets of one level show: the window point of a content point
// p is p - shift, and only inside every clip box.
struct Place {
    Offset shift;
    std::vector<Box> clips;
};

Box shown_box(const Widget& w, Offset shift) {
    return Box{add_px(w.x(), -std::int64_t{shift.x}), add_px(w.y(), -std::int64_t{shift.y}), w.width(), w.height()};
}

// What a widget that shows its children does to them: clips them to its box
// and shifts them by its content offset.
struct Frame {
    bool clipped = false;
    bool shifted = false;
    Offset offset;
};

// The paint order, for every walk that must see the widgets as painting
// shows them. The visitor is told:
//   enter(widget, place) -> bool   the widget is reached; false: nothing it
//                                   shows is visited and leave is not called
//   open(widget, frame)            its children follow, framed so
//   leave(widget, frame)           its children are done
//   begin_floating(widget, place)  a floating widget's late turn starts...
//   end_floating(widget, place)    ...and ends
template <typename Visitor>
void walk_shown(Widget& root, Visitor& visitor) {
    struct Step {
        explicit Step(Widget* w) : widget(w) {}
        Widget* widget;
        bool entered = false;
        Frame frame;
        Offset outer_shift;  // the shift to restore when it is done
    };
    struct Floating {
        Widget* widget;
        Place place;
    };
    std::vector<Step> stack;
    std::vector<Floating> floating;
    Place place;

    auto walk = [&](Widget& top) {
        stack.emplace_back(&top);
        while (!stack.empty()) {
            if (stack.back().entered) {
                const Step step = stack.back();
                stack.pop_back();
                if (step.frame.clipped) place.clips.pop_back();
                place.shift = step.outer_shift;
                visitor.leave(*step.widget, step.frame);
                continue;
            }
            Widget& w = *stack.back().widget;
            if (&w != &top && w.floats()) {
                floating.push_back(Floating{&w, place});
                stack.pop_back();
                continue;
            }
            if (!visitor.enter(w, place)) {
                stack.pop_back();
                continue;
            }
            Frame frame;
            frame.offset = w.content_offset();
            frame.clipped = w.clips_children();
            frame.shifted = frame.clipped || frame.offset.x != 0 || frame.offset.y != 0;
            Step& step = stack.back();
            step.entered = true;
            step.frame = frame;
            step.outer_shift = place.shift;
            if (frame.clipped) place.clips.push_back(shown_box(w, place.shift));
            place.shift = Offset{add_px(place.shift.x, frame.offset.x), add_px(place.shift.y, frame.offset.y)};
            visitor.open(w, frame);
            // Reversed, so that they come off the stack in order.
            const Widget::Children kids = w.painted_children();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.emplace_back(it->get());
        }
    };

    walk(root);
    // Floating widgets met during a late turn wait for a later one.
    for (std::size_t i = 0; i < floating.size(); ++i) {
        Floating next = floating[i];
        place = next.place;
        visitor.begin_floating(*next.widget, place);
        walk(*next.widget);
        visitor.end_floating(*next.widget, place);
    }
}

class Painter {
public:
    explicit Painter(graphics::Renderer& r) : r_(r) {}

    bool enter(Widget& w, const Place&) {
        w.paint_self(r_);
        return true;
    }
    void open(Widget& w, const Frame& frame) {
        if (frame.clipped) r_.push_clip(w.x(), w.y(), w.width(), w.height());
        if (frame.shifted) r_.push_offset(add_px(0, -std::int64_t{frame.offset.x}), add_px(0, -std::int64_t{frame.offset.y}));
    }
    void leave(Widget& w, const Frame& frame) {
        if (frame.shifted) r_.pop_offset();
        if (frame.clipped) r_.pop_clip();
        w.paint_over_children(r_);
    }
    // A floating widget paints under the clip and shift it stood under.
    void begin_floating(Widget&, const Place& place) {
        for (const Box& b : place.clips) r_.push_clip(b.x, b.y, b.w, b.h);
        r_.push_offset(add_px(0, -std::int64_t{place.shift.x}), add_px(0, -std::int64_t{place.shift.y}));
    }
    void end_floating(Widget&, const Place& place) {
        r_.pop_offset();
        for (std::size_t i = 0; i < place.clips.size(); ++i) r_.pop_clip();
    }

private:
    graphics::Renderer& r_;
};

class FloatingHit {
public:
    FloatingHit(int x, int y) : x_(x), y_(y) {}

    // Below a clipping widget only what lies inside its box shows.
    bool enter(Widget& w, const Place& place) {
        return !w.clips_children() || shown_box(w, place.shift).holds(x_, y_);
    }
    void open(Widget&, const Frame&) {}
    void leave(Widget&, const Frame&) {}
    // Floating widgets take their turns in paint order: the last one under
    // the point is the one on top.
    void begin_floating(Widget& w, const Place& place) {
        const bool visible = std::all_of(place.clips.begin(), place.clips.end(),
                                         [&](const Box& b) { return b.holds(x_, y_); });
        if (visible && shown_box(w, place.shift).holds(x_, y_)) found_ = &w;
    }
    void end_floating(Widget&, const Place&) {}

    Widget* found() const { return found_; }

private:
    int x_;
    int y_;
    Widget* found_ = nullptr;
};

}  // namespace

void paint_tree(Widget& root, graphics::Renderer& renderer) {
    Painter painter(renderer);
    walk_shown(root, painter);
}

std::shared_ptr<Widget> floating_hit(Widget& root, int x, int y) {
    FloatingHit hit(x, y);
    walk_shown(root, hit);
    return hit.found() ? hit.found()->shared_from_this() : nullptr;
}

std::shared_ptr<Widget> hit_tree(Widget& root, int x, int y) {
    if (!root.contains(x, y)) return nullptr;
    // A widget that holds the point always answers with itself or something
    // below it, so the first active child that holds it is the way down and
    // the descent never has to come back.
    Widget* widget = &root;
    for (;;) {
        const Offset offset = widget->content_offset();
        // Saturated: an extreme point is still a point and misses rather
        // than wrapping onto another child.
        const int cx = add_px(x, offset.x);
        const int cy = add_px(y, offset.y);
        const Widget::Children kids = widget->active_children();
        const auto next = std::find_if(kids.rbegin(), kids.rend(), [&](const auto& kid) { return kid->contains(cx, cy); });
        if (next == kids.rend()) return widget->shared_from_this();
        widget = next->get();
        x = cx;
        y = cy;
    }
}

Point content_point(const Widget& widget, int x, int y) {
    std::int64_t px = x, py = y;
    for (auto parent = widget.parent(); parent; parent = parent->parent()) {
        const Offset offset = parent->content_offset();
        px += offset.x;
        py += offset.y;
    }
    return Point{saturate_int(px), saturate_int(py)};
}

bool is_reachable(const Widget& widget) {
    const Widget* child = &widget;
    for (auto parent = widget.parent(); parent; parent = parent->parent()) {
        const Widget::Children active = parent->active_children();
        if (std::none_of(active.begin(), active.end(), [&](const auto& kid) { return kid.get() == child; }))
            return false;
        child = parent.get();
    }
    return true;
}

}  // namespace orvalume::widgets
