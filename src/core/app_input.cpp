// app_input.cpp — routing one window's input to its widgets: hover, press and
// release, wheel scrolling, keys with shortcuts and Tab focus traversal,
// characters, file drops, resizing, and painting the tree.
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

namespace orvalume::core {

namespace {

using widgets::Widget;

// Pre-order list of the focusable widgets of a tree, the root included.
void collect_focusable(const std::shared_ptr<Widget>& widget, std::vector<std::shared_ptr<Widget>>& out) {
    if (!widget) return;
    if (widget->is_focusable()) out.push_back(widget);
    for (const auto& child : widget->children()) collect_focusable(child, out);
}

bool key_held(int vk) { return GetKeyState(vk) < 0; }

}  // namespace

void App::on_mouse_move(int x, int y, std::size_t window) {
    std::shared_ptr<widgets::Container> root = window_spec(window).root;
    if (!root) return;
    std::shared_ptr<Widget> hit = root->hit_test(x, y);
    {
        WindowSpec& spec = window_spec(window);
        if (auto pressed = spec.pressed.lock(); pressed && spec.mouse_down) pressed->fire_mouse_move(x, y);
    }
    if (auto hovered = window_spec(window).hovered.lock(); hovered && hovered != hit) hovered->set_hovered(false);
    if (hit) {
        hit->set_hovered(true);
        hit->fire_mouse_move(x, y);
    }
    window_spec(window).hovered = hit;
}

void App::on_mouse_button(int x, int y, bool down, std::size_t window) {
    window_spec(window).mouse_down = down;
    if (!down) {
        // The release goes to the widget that took the press, wherever it is.
        if (auto pressed = window_spec(window).pressed.lock()) pressed->fire_mouse_up(x, y);
        window_spec(window).pressed.reset();
        return;
    }
    std::shared_ptr<widgets::Container> root = window_spec(window).root;
    std::shared_ptr<Widget> hit = root ? root->hit_test(x, y) : nullptr;
    if (!hit) {
        window_spec(window).pressed.reset();
        return;
    }
    hit->fire_mouse_down(x, y);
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
        if (auto focused = window_spec(window).focused.lock()) focused->fire_key_down(vk);
        return;
    }
    move_focus(window, shift);
}

void App::move_focus(std::size_t window, bool backwards) {
    WindowSpec& spec = window_spec(window);
    if (!spec.root) return;
    std::vector<std::shared_ptr<Widget>> order;
    collect_focusable(spec.root, order);
    if (order.empty()) return;
    std::shared_ptr<Widget> focused = spec.focused.lock();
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
    if (auto focused = window_spec(window).focused.lock()) focused->fire_char(ch);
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
    if (root) root->paint(renderer);
}

void App::on_shortcut(std::string combo, std::function<void()> handler) {
    shortcuts_[std::move(combo)] = std::move(handler);
}

}  // namespace orvalume::core
