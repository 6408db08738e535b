// widgets/widget_tree.h — the walks over a widget tree: painting (the one
// place that decides paint order), hit testing, the press on a floating
// widget, the content coordinates of a widget, whether input can reach it,
// and plain pre-order visits.
//
// None of them recurses: each keeps its own stack, so a tree may be as deep
// as memory allows. What a walk does at one widget, it asks the widget
// through the hooks of Widget (paint_self, painted_children, ...).
#pragma once

#include <memory>
#include <vector>

#include "widgets/widget.h"

namespace orvalume::graphics {
class Renderer;
}

namespace orvalume::widgets {

// The room a tree walk works in, kept between walks so that painting a
// tree again allocates nothing. Whoever paints frame after frame keeps one.
class TreeWalkRoom {
public:
    TreeWalkRoom();
    ~TreeWalkRoom();
    TreeWalkRoom(const TreeWalkRoom&) = delete;
    TreeWalkRoom& operator=(const TreeWalkRoom&) = delete;

    struct Buffers;
    Buffers& buffers() { return *buffers_; }

private:
    std::unique_ptr<Buffers> buffers_;
};

// Paints `root` and what it shows. Paint order: a widget's paint_self, then
// its painted children in order (each with its whole tree; inside its box
// only and shifted by its content offset), then its paint_over_children. A
// floating widget is left out where it stands and painted, with the clip and
// shift it stood under, after everything else, in the order it was met.
// A widget whose own painting cannot reach what the window shows (the
// renderer's area inside every clip, Widget::paint_reach) is not painted;
// its children are still visited. With Culling::none every widget paints,
// as every frame once did.
enum class Culling { hidden_widgets, none };
void paint_tree(Widget& root, graphics::Renderer& renderer);
void paint_tree(Widget& root, graphics::Renderer& renderer, TreeWalkRoom& room,
                Culling culling = Culling::hidden_widgets);

// The deepest widget under the window point, as Widget::hit_test.
std::shared_ptr<Widget> hit_tree(Widget& root, int x, int y);

// The floating widget painted topmost under the window point, where painting
// shows it (inside every box that clips it), or null.
std::shared_ptr<Widget> floating_hit(Widget& root, int x, int y);

struct Point {
    int x = 0;
    int y = 0;
};

// The window point in the coordinates of the content `widget` lives in: the
// point shifted by the content offset of every ancestor.
Point content_point(const Widget& widget, int x, int y);

// Whether input can reach `widget`: each ancestor has it among its active
// children (no inactive tab page holds it).
bool is_reachable(const Widget& widget);

// Visits `root` and the widgets below it in pre-order: a widget before its
// children, the children in order. `children(widget)` names the children to
// enter (Widget::Children); `visit(widget)` must not change any child list.
template <typename ChildrenOf, typename Visit>
void for_each_pre_order(Widget& root, ChildrenOf children, Visit visit) {
    std::vector<Widget*> pending{&root};
    while (!pending.empty()) {
        Widget* widget = pending.back();
        pending.pop_back();
        visit(*widget);
        const Widget::Children kids = children(*widget);
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) pending.push_back(it->get());
    }
}

}  // namespace orvalume::widgets
