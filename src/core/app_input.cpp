// app_input.cpp — routing one window's input to its widgets: hover, press and
// release, wheel scrolling, keys with shortcuts and Tab focus traversal,
// characters, file drops, resizing, and painting the tree.
//
// Pointer handlers receive the point in the coordinates of the content their
// widget lives in (a scrolled view shifts its children); keys and characters
// reach only a focused widget that input can reach (not one on an inactive
// tab page).
//
// Any call into a widget may run program code that appends windows, which
// moves the window list: every handler looks its window up again by index
// after such a call instead of keeping a reference across it.
#include <utility>

#include "core/app.h"
#include "core/shortcut_text.h"
#include "graphics/renderer.h"
#include "platform/win32_api.h"
#include "widgets/container.h"
#include "widgets/scrollable.h"
#include "widgets/widget.h"
#include "widgets/widget_tree.h"

namespace orvalume::core {

namespace {

using widgets::Widget;

// Pre-order list of the focusable widgets that input reaches, the root
// included: inactive tab pages are left out.
std::vector<std::shared_ptr<Widget>> focus_order(Widget& root) {
    std::vector<std::shared_ptr<Widget>> order;
    widgets::for_each_pre_order(root, [](const Widget& w) { return w.active_children(); }, [&order](Widget& w) {
        if (w.is_focusable()) order.push_back(w.shared_from_this());
    });
    return order;
}

bool key_held(int vk) { return GetKeyState(vk) < 0; }

void fire_mouse_move_at(Widget& widget, int x, int y) {
    const widgets::Point p = widgets::content_point(widget, x, y);
    widget.fire_mouse_move(p.x, p.y);
}

}  // namespace

std::shared_ptr<Widget> App::reachable_focus(std::size_t window) {
    WindowSpec& spec = window_spec(window);
    std::shared_ptr<Widget> focused = spec.focused.lock();
    if (focused && !widgets::is_reachable(*focused)) {
        // Its tab page was switched away: it loses the focus.
        focused->set_focused(false);
        spec.focused.reset();
        return nullptr;
    }
    return focused;
}

void App::on_mouse_move(int x, int y, std::size_t window) {
    std::shared_ptr<widgets::Container> root = window_spec(window).root;
    if (!root) return;
    std::shared_ptr<Widget> hit = root->hit_test(x, y);
    {
        WindowSpec& spec = window_spec(window);
        if (auto pressed = spec.pressed.lock(); pressed && spec.mouse_down) fire_mouse_move_at(*pressed, x, y);
    }
    if (auto hovered = window_spec(window).hovered.lock(); hovered && hovered != hit) hovered->set_hovered(false);
    if (hit) {
        hit->set_hovered(true);
        fire_mouse_move_at(*hit, x, y);
    }
    window_spec(window).hovered = hit;
}

void App::on_mouse_button(int x, int y, bool down, std::size_t window) {
    window_spec(window).mouse_down = down;
    if (!down) {
        // The release goes to the widget that took the press, wherever it is.
        if (auto pressed = window_spec(window).pressed.lock()) {
            const widgets::Point p = widgets::content_point(*pressed, x, y);
            pressed->fire_mouse_up(p.x, p.y);
        }
        window_spec(window).pressed.reset();
        return;
    }
    std::shared_ptr<widgets::Container> root = window_spec(window).root;
    std::shared_ptr<Widget> hit;
    if (root) {
        // An open list lies over the rest of the window and takes the press first.
        hit = widgets::floating_hit(*root, x, y);
        if (!hit) hit = root->hit_test(x, y);
    }
    if (!hit) {
        window_spec(window).pressed.reset();
        return;
    }
    const widgets::Point p = widgets::content_point(*hit, x, y);
    hit->fire_mouse_down(p.x, p.y);
    hit->fire_click();
    if (hit->is_focusable()) {
        if (auto old = window_spec(window).focused.lock()) old->set_focused(false);
        window_spec(window).focused = hit;
        hit->set_focused(true);
    }
    window_spec(window).pressed = hit;
}

void App::on_mouse_wheel(int x, int y, int delta, std::size_t window) {
    std::shared_ptr<widgets::Container> root = window_spec(window).root;
    if (!root) return;
    std::shared_ptr<Widget> hit = root->hit_test(x, y);
    const bool shift = key_held(VK_SHIFT);
    // The nearest scrolling widget from the hit upwards, the hit included.
    widgets::Scrollable* target = nullptr;
    std::shared_ptr<Widget> holder;  // keeps the target alive while it scrolls
    for (std::shared_ptr<Widget> w = hit; w; w = w->parent()) {
        if (auto* scrollable = dynamic_cast<widgets::Scrollable*>(w.get())) {
            target = scrollable;
            holder = w;
            break;
        }
    }
    if (!target) return;
    const int amount = (delta / 120) * -36;
    if (shift) target->scroll_by_x(amount);
    else target->scroll_by(amount);
}

void App::on_key_down(int vk, std::size_t window) {
    const bool ctrl = key_held(VK_CONTROL);
    const bool shift = key_held(VK_SHIFT);
    const bool alt = key_held(VK_MENU);
    const std::string text = shortcut_text(ctrl, shift, alt, vk);
    if (!text.empty()) {
        auto it = shortcuts_.find(text);
        if (it != shortcuts_.end() && it->second) {
            // From a copy: the handler may replace itself in the map.
            auto handler = it->second;
            handler();
        }
    }
    if (ctrl || alt || vk != VK_TAB) {
        if (auto focused = reachable_focus(window)) focused->fire_key_down(vk);
        return;
    }
    move_focus(window, shift);
}

void App::move_focus(std::size_t window, bool backwards) {
    std::shared_ptr<Widget> focused = reachable_focus(window);
    WindowSpec& spec = window_spec(window);
    if (!spec.root) return;
    const std::vector<std::shared_ptr<Widget>> order = focus_order(*spec.root);
    if (order.empty()) return;
    std::size_t next = 0;
    for (std::size_t k = 0; focused && k < order.size(); ++k) {
        if (order[k] != focused) continue;
        if (backwards) next = k == 0 ? order.size() - 1 : k - 1;
        else next = k + 1 == order.size() ? 0 : k + 1;
        break;
    }
    if (focused) focused->set_focused(false);
    spec.focused = order[next];
    order[next]->set_focused(true);
}

void App::on_char(unsigned int ch, std::size_t window) {
    if (auto focused = reachable_focus(window)) focused->fire_char(ch);
}

void App::on_drop_files(int x, int y, std::vector<std::string> paths, std::size_t window) {
    std::shared_ptr<widgets::Container> root = window_spec(window).root;
    if (!root) return;
    if (std::shared_ptr<Widget> hit = root->hit_test(x, y)) hit->fire_drop_files(std::move(paths));
}

void App::on_resize(int width, int height, std::size_t window) {
    WindowSpec& spec = window_spec(window);
    spec.width = width;
    spec.height = height;
    if (!spec.root) return;
    std::shared_ptr<widgets::Container> root = spec.root;
    root->set_bounds(0, 0, width, height);
    layout_.apply(root);
}

void App::render(graphics::Renderer& renderer, std::size_t window) {
    // Held for the time of painting: nothing may drop the tree under the painter.
    std::shared_ptr<widgets::Container> root = window_spec(window).root;
    if (!root) return;
    // A focused widget that a program hid (by switching its tab page away)
    // shows unfocused from this frame on.
    reachable_focus(window);
    widgets::paint_tree(*root, renderer, paint_room_);
}

void App::on_shortcut(std::string combo, std::function<void()> handler) {
    shortcuts_[std::move(combo)] = std::move(handler);
}

}  // namespace orvalume::core
