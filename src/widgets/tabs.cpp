// widgets/tabs.cpp — Tabs pages, the strip's press handling, painting of
// the strip and placing of the active page, which alone shows and takes
// input.
#include "widgets/tabs.h"

#include <algorithm>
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
    // Made here, not by the App: a Tabs made without the App gives the page
    // a new Container's style (padding 20) with these changes; one made
    // through it gives its pages the App's theme, as the App gives every
    // widget it makes.
    auto page = std::make_shared<Container>();
    page->set_layout(Container::LayoutMode::Column);
    page->set_gap(10);
    if (page_style_) {
        page->style() = *page_style_;
    } else {
        page->style().border_width = 0;
        page->style().border_radius = 0;
        page->style().use_surface = false;
    }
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

void Tabs::paint_self(graphics::Renderer& r) {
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
    if (const auto& page = tabs_[static_cast<std::size_t>(active_index_)].content) place_page(*page);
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

Widget::Children Tabs::active_page() const {
    if (active_index_ < 0 || static_cast<std::size_t>(active_index_) >= tabs_.size()) return {};
    const Widget* page = tabs_[static_cast<std::size_t>(active_index_)].content.get();
    if (!page) return {};
    const auto& kids = children();
    const auto it = std::find_if(kids.begin(), kids.end(), [page](const auto& kid) { return kid.get() == page; });
    return it == kids.end() ? Children{} : Children{&*it, 1};
}

void Tabs::release_child_references() {
    for (Tab& tab : tabs_) tab.content.reset();
}

}  // namespace orvalume::widgets
