// widgets/widget.cpp — Widget: default paint, hit testing, the child list,
// hover changes and the handler slots.
#include "widgets/widget.h"

#include <cstdint>

#include "core/widget_ids.h"
#include "graphics/renderer.h"
#include "widgets/call_slot.h"

namespace orvalume::widgets {

Widget::Widget() : id_(core::generate_id()) {}

Widget::~Widget() = default;

std::shared_ptr<Widget> Widget::hit_test(int x, int y) {
    if (!contains(x, y)) return nullptr;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if (auto hit = (*it)->hit_test(x, y)) return hit;
    }
    return shared_from_this();
}

void Widget::paint(graphics::Renderer& renderer) {
    renderer.fill_round_rect(x_, y_, width_, height_, style_.background, style_.border_radius);
    if (style_.border_width > 0) {
        renderer.stroke_round_rect(x_, y_, width_, height_, style_.border_color,
                                   style_.border_radius, style_.border_width);
    }
    for (const auto& child : children_) child->paint(renderer);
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
