// widgets/tabs.cpp — Tabs pages, the strip's press handling, painting of
// the strip and the active page, and hit testing through the active page.
#include "widgets/tabs.h"

#include <cstdint>

#include "graphics/renderer.h"
#include "widgets/pixel_math.h"
#include "widgets/row_list.h"

namespace orvalume::widgets {

Tabs::Tabs() {
    set_size(520, 260);
    style().use_surface = false;
    style().padding = 10;
    style().border_radius = 12;
    style().border_width = 1;
    set_focusable(true);
    // A raw capture: the handler lives in this widget's own slot.
    set_on_mouse_down([this](int x, int y) { handle_click(x, y); });
}

std::shared_ptr<Container> Tabs::tab(const std::string& title) {
    // Made here, not by the App: the page keeps a new Container's style
    // (padding 20) with these changes, and no theme reaches it.
    auto page = std::make_shared<Container>();
    page->set_layout(Container::LayoutMode::Column);
    page->set_gap(10);
    page->style().border_width = 0;
    page->style().border_radius = 0;
    page->style().use_surface = false;
    Widget::add_child(page);
    tabs_.push_back(Tab{title, page});
    return page;
}

void Tabs::set_active_index(int index) {
    if (tabs_.empty()) {
        active_index_ = 0;
        return;
    }
    const std::int64_t last = static_cast<std::int64_t>(tabs_.size()) - 1;
    active_index_ = saturate_int(index < 0 ? 0 : (index < last ? index : last));
}

int Tabs::tab_width() const {
    if (tabs_.empty()) return 60;
    const std::int64_t share = std::int64_t{width()} / static_cast<std::int64_t>(tabs_.size());
    return share > 60 ? static_cast<int>(share) : 60;
}

void Tabs::handle_click(int x, int y) {
    if (tabs_.empty()) return;
    const std::int64_t dx = std::int64_t{x} - this->x();
    const std::int64_t dy = std::int64_t{y} - this->y();
    if (dy < 0 || dy > header_height_ || dx < 0 || dx > width()) return;
    const std::int64_t hit = dx / tab_width();
    const std::int64_t last = static_cast<std::int64_t>(tabs_.size()) - 1;
    active_index_ = saturate_int(hit < last ? hit : last);
}

void Tabs::paint(graphics::Renderer& r) {
    const Style& s = style();
    paint_box(r, *this);
    r.fill_round_rect(x(), y(), width(), header_height_, graphics::Color{0, 0, 0, 40}, s.border_radius);
    if (tabs_.empty()) return;
    const int tw = tab_width();
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        const int left = add_px(x(), static_cast<std::int64_t>(i) * tw);
        if (static_cast<std::int64_t>(i) == active_index_) {
            r.fill_round_rect(left, y(), tw, header_height_, graphics::Color{0, 0, 0, 70}, s.border_radius);
        }
        r.draw_text(add_px(left, 10), add_px(y(), 10), tabs_[i].title, s.text_color, s.font_family, s.font_size);
    }
    set_active_index(active_index_);
    const auto& page = tabs_[static_cast<std::size_t>(active_index_)].content;
    if (!page) return;
    place_page(*page);
    page->paint(r);
}

void Tabs::place_page(Container& page) const {
    const std::int64_t p = style().padding;
    const std::int64_t hh = header_height_;
    const std::int64_t pw = std::int64_t{width()} - 2 * p;
    const std::int64_t ph = std::int64_t{height()} - hh - 2 * p;
    page.set_bounds(add_px(x(), p), add_px(y(), hh + p), saturate_int(pw > 0 ? pw : 0),
                    saturate_int(ph > 0 ? ph : 0));
}

void Tabs::place_pages() {
    for (const Tab& tab : tabs_)
        if (tab.content) place_page(*tab.content);
}

std::shared_ptr<Widget> Tabs::hit_test(int x, int y) {
    if (!contains(x, y)) return nullptr;
    if (active_index_ >= 0 && static_cast<std::size_t>(active_index_) < tabs_.size()) {
        if (const auto& page = tabs_[static_cast<std::size_t>(active_index_)].content) {
            if (auto hit = page->hit_test(x, y)) return hit;
        }
    }
    return shared_from_this();
}

}  // namespace orvalume::widgets
