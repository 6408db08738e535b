// widgets/widget_tree.cpp — the tree walks: the shown-widget walk that
// painting and the floating hit share, the descent of hit testing, content
// coordinates and reachability.
//
// Map: walk_shown() is the paint order; Painter turns it into renderer calls
// (leaving out widgets whose painting cannot show) and FloatingHit into the
// topmost floating widget under a point. The walks keep their stacks in a
// TreeWalkRoom.
#include "widgets/widget_tree.h"

#include <algorithm>
#include <cstdint>
#include <limits>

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

// A rectangle with wide, inclusive edges, for the culling test.
struct Span {
    std::int64_t left, top, right, bottom;
    bool meets(const Span& o) const { return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom; }
    Span narrowed_to(const Box& b) const {
        return Span{std::max(left, std::int64_t{b.x}), std::max(top, std::int64_t{b.y}),
                    std::min(right, std::int64_t{b.x} + b.w), std::min(bottom, std::int64_t{b.y} + b.h)};
    }
};

// Where the widgets of one level show: the window point of a content point
// p is p - shift, and only inside every clip box (clip_count boxes on the
// walk's clip stack) and inside `visible` (the renderer's area narrowed by
// those boxes).
struct Place {
    Offset shift;
    std::size_t clip_count = 0;
    Span visible{};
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

struct Step {
    explicit Step(Widget* w) : widget(w) {}
    Widget* widget;
    bool entered = false;
    Frame frame;
    Offset outer_shift;  // the shift to restore when it is done
    Span outer_visible{};
};

// A floating widget waiting for its late turn, with the place it stood in;
// its clip boxes are kept in Buffers::floating_clips.
struct Floating {
    Widget* widget;
    Place place;
    std::size_t clips_at;
};

}  // namespace

struct TreeWalkRoom::Buffers {
    std::vector<Step> stack;
    std::vector<Floating> floating;
    std::vector<Box> clips;           // the clip boxes of the current place
    std::vector<Box> floating_clips;  // those of every waiting floating widget
};

TreeWalkRoom::TreeWalkRoom() : buffers_(std::make_unique<Buffers>()) {}
TreeWalkRoom::~TreeWalkRoom() = default;

namespace {

// The paint order, for every walk that must see the widgets as painting
// shows them. The visitor is told:
//   enter(widget, place) -> bool   the widget is reached; false: nothing it
//                                   shows is visited and leave is not called
//   open(widget, frame)            its children follow, framed so
//   leave(widget, frame, place)    its children are done (the place is the
//                                   one it was entered in)
//   begin_floating(widget, place, clips)  a floating widget's late turn starts...
//   end_floating(widget, place)           ...and ends
template <typename Visitor>
void walk_shown(Widget& root, Visitor& visitor, TreeWalkRoom::Buffers& room, Span area) {
    std::vector<Step>& stack = room.stack;
    std::vector<Floating>& floating = room.floating;
    std::vector<Box>& clips = room.clips;
    stack.clear();
    floating.clear();
    clips.clear();
    room.floating_clips.clear();
    Place place;
    place.visible = area;

    auto walk = [&](Widget& top) {
        stack.emplace_back(&top);
        while (!stack.empty()) {
            if (stack.back().entered) {
                const Step step = stack.back();
                stack.pop_back();
                if (step.frame.clipped) clips.pop_back();
                place.clip_count = clips.size();
                place.shift = step.outer_shift;
                place.visible = step.outer_visible;
                visitor.leave(*step.widget, step.frame, place);
                continue;
            }
            Widget& w = *stack.back().widget;
            if (&w != &top && w.floats()) {
                floating.push_back(Floating{&w, place, room.floating_clips.size()});
                room.floating_clips.insert(room.floating_clips.end(), clips.begin(), clips.end());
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
            step.outer_visible = place.visible;
            if (frame.clipped) {
                const Box box = shown_box(w, place.shift);
                clips.push_back(box);
                place.clip_count = clips.size();
                place.visible = place.visible.narrowed_to(box);
            }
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
        const Floating next = floating[i];
        place = next.place;
        const auto saved = room.floating_clips.begin() + static_cast<std::ptrdiff_t>(next.clips_at);
        clips.assign(saved, saved + static_cast<std::ptrdiff_t>(next.place.clip_count));
        visitor.begin_floating(*next.widget, place, clips);
        walk(*next.widget);
        visitor.end_floating(*next.widget, place);
    }
}

// How far beyond its box a widget's own painting may land, in pixels.
constexpr std::int64_t kBoxReach = 24;  // knobs, ticks and the like
std::int64_t text_reach(const Style& s) {
    // The text's own offset into the box plus several text lines of the
    // font at any usual resolution (a size of 0 or less draws at 16).
    const std::int64_t size = s.font_size > 0 ? s.font_size : 16;
    return 16 + 8 * size;
}

// Whether the widget's own painting can reach `visible` (window coordinates).
bool may_show(const Widget& w, const Place& place, const Span& visible) {
    const Widget::PaintReach reach = w.paint_reach();
    if (reach == Widget::PaintReach::anywhere) return true;
    const Box box = shown_box(w, place.shift);
    const std::int64_t x2 = std::int64_t{box.x} + box.w;
    const std::int64_t y2 = std::int64_t{box.y} + box.h;
    // A pen is centred on the outline: half its width lies outside.
    std::int64_t margin = kBoxReach + std::max(0, w.style().border_width);
    Span extent{std::min<std::int64_t>(box.x, x2) - margin, std::min<std::int64_t>(box.y, y2) - margin,
                std::max<std::int64_t>(box.x, x2) + margin, std::max<std::int64_t>(box.y, y2) + margin};
    if (reach == Widget::PaintReach::text) {
        margin = text_reach(w.style());
        extent.left -= margin;
        extent.top -= margin;
        extent.bottom += margin;
        extent.right = std::numeric_limits<std::int64_t>::max();  // text is not measured
    }
    return extent.meets(visible);
}

class Painter {
public:
    Painter(graphics::Renderer& r, bool cull) : r_(r), cull_(cull) {}

    bool enter(Widget& w, const Place& place) {
        if (!cull_ || may_show(w, place, place.visible)) w.paint_self(r_);
        return true;
    }
    void open(Widget& w, const Frame& frame) {
        if (frame.clipped) r_.push_clip(w.x(), w.y(), w.width(), w.height());
        if (frame.shifted) r_.push_offset(add_px(0, -std::int64_t{frame.offset.x}), add_px(0, -std::int64_t{frame.offset.y}));
    }
    void leave(Widget& w, const Frame& frame, const Place& place) {
        if (frame.shifted) r_.pop_offset();
        if (frame.clipped) r_.pop_clip();
        if (!cull_ || may_show(w, place, place.visible)) w.paint_over_children(r_);
    }
    // A floating widget paints under the clip and shift it stood under.
    void begin_floating(Widget&, const Place& place, const std::vector<Box>& clips) {
        for (const Box& b : clips) r_.push_clip(b.x, b.y, b.w, b.h);
        r_.push_offset(add_px(0, -std::int64_t{place.shift.x}), add_px(0, -std::int64_t{place.shift.y}));
    }
    void end_floating(Widget&, const Place& place) {
        r_.pop_offset();
        for (std::size_t i = 0; i < place.clip_count; ++i) r_.pop_clip();
    }

private:
    graphics::Renderer& r_;
    bool cull_;
};

class FloatingHit {
public:
    FloatingHit(int x, int y) : x_(x), y_(y) {}

    // Below a clipping widget only what lies inside its box shows.
    bool enter(Widget& w, const Place& place) {
        return !w.clips_children() || shown_box(w, place.shift).holds(x_, y_);
    }
    void open(Widget&, const Frame&) {}
    void leave(Widget&, const Frame&, const Place&) {}
    // Floating widgets take their turns in paint order: the last one under
    // the point is the one on top.
    void begin_floating(Widget& w, const Place& place, const std::vector<Box>& clips) {
        const bool visible = std::all_of(clips.begin(), clips.end(), [&](const Box& b) { return b.holds(x_, y_); });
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
    TreeWalkRoom room;
    paint_tree(root, renderer, room);
}

void paint_tree(Widget& root, graphics::Renderer& renderer, TreeWalkRoom& room, Culling culling) {
    Painter painter(renderer, culling == Culling::hidden_widgets);
    // The renderer's area, in the coordinates of the tree: the renderer adds
    // its current origin to everything the tree draws.
    const std::int64_t ox = renderer.origin_x(), oy = renderer.origin_y();
    const Span area{-ox, -oy, std::int64_t{renderer.width()} - ox, std::int64_t{renderer.height()} - oy};
    walk_shown(root, painter, room.buffers(), area);
}

std::shared_ptr<Widget> floating_hit(Widget& root, int x, int y) {
    FloatingHit hit(x, y);
    TreeWalkRoom room;
    // Hit testing looks at every widget, whatever the window shows (the area
    // plays no part in it).
    walk_shown(root, hit, room.buffers(), Span{0, 0, 0, 0});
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
