// widgets/widget.cpp — Widget: the teardown of its tree, default paint, the
// child list, hover changes and the handler slots.
#include "widgets/widget.h"

#include <cstdint>

#include "core/widget_ids.h"
#include "graphics/renderer.h"
#include "widgets/call_slot.h"
#include "widgets/widget_tree.h"

namespace orvalume::widgets {

Widget::Widget() : id_(core::generate_id()) {}

Widget::~Widget() {
    // Releasing the children through their own destructors would recurse
    // once per level. Instead every child that this widget alone owns is
    // first emptied of its own children, which join the list, and only then
    // released: each destructor below finds no children left. The order is
    // the recursive one: children in order, each after its whole subtree.
    struct Pending {
        std::shared_ptr<Widget> widget;
        bool emptied = false;
    };
    std::vector<Pending> pending;
    auto take_children = [&pending](std::vector<std::shared_ptr<Widget>>& children) {
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(Pending{std::move(*it)});
        children.clear();
    };
    take_children(children_);
    while (!pending.empty()) {
        Pending& last = pending.back();
        if (!last.emptied && last.widget.use_count() == 1) {
            last.emptied = true;
            Widget& w = *last.widget;
            w.release_child_references();
            take_children(w.children_);
            continue;
        }
        pending.pop_back();  // another owner keeps it, or it goes now without children
    }
}

std::shared_ptr<Widget> Widget::hit_test(int x, int y) { return hit_tree(*this, x, y); }

void Widget::paint(graphics::Renderer& renderer) { paint_tree(*this, renderer); }

void Widget::paint_self(graphics::Renderer& renderer) {
    renderer.fill_round_rect(x_, y_, width_, height_, style_.background, style_.border_radius);
    if (style_.border_width > 0) {
        renderer.stroke_round_rect(x_, y_, width_, height_, style_.border_color,
                                   style_.border_radius, style_.border_width);
    }
}

void Widget::add_child(const std::shared_ptr<Widget>& child) {
    children_.push_back(child);
    child->parent_ = weak_from_this();
}

void Widget::set_bounds(int x, int y, int width, int height) {
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
}

void Widget::set_position(int x, int y) {
    x_ = x;
    y_ = y;
}

void Widget::set_size(int width, int height) {
    width_ = width;
    height_ = height;
}

void Widget::fire_click() {
    call_slot(on_click_);
}
void Widget::fire_mouse_move(int x, int y) {
    call_slot(on_mouse_move_, x, y);
}
void Widget::fire_mouse_down(int x, int y) {
    call_slot(on_mouse_down_, x, y);
}
void Widget::fire_mouse_up(int x, int y) {
    call_slot(on_mouse_up_, x, y);
}
void Widget::fire_key_down(int vk) {
    call_slot(on_key_down_, vk);
}
void Widget::fire_char(unsigned ch) {
    call_slot(on_char_, ch);
}
void Widget::fire_drop_files(std::vector<std::string> paths) {
    call_slot(on_drop_files_, std::move(paths));
}

void Widget::set_hovered(bool hovered) {
    if (hovered == hovered_) return;
    hovered_ = hovered;
    call_slot(on_hover_, hovered);
}

bool Widget::contains(int x, int y) const {
    // x_ + width_ overflows int for large values; int64 holds every sum.
    const std::int64_t px = x, py = y;
    return x_ <= px && px <= std::int64_t{x_} + width_ &&
           y_ <= py && py <= std::int64_t{y_} + height_;
}

}  // namespace orvalume::widgets
