// widgets/tabs.h — a strip of titled tabs over one visible page; each page
// is a Container child, placed below the strip when the Tabs paints.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "widgets/container.h"
#include "widgets/widget.h"

namespace orvalume::widgets {

class Tabs : public Widget {
public:
    struct Tab {
        std::string title;
        std::shared_ptr<Container> content;
    };

    // 520 x 260, focusable, padding 10, radius 12. The mouse-down slot is
    // handle_click.
    Tabs();

    // Box, strip, tab titles; then places and paints the active page only.
    void paint(graphics::Renderer& renderer) override;
    // Null outside the Tabs; else the active page's hit, or the Tabs itself.
    std::shared_ptr<Widget> hit_test(int x, int y) override;

    // A new page (column layout, gap 10, no border or radius, made without
    // the App so it keeps its own style), appended as a child and a tab.
    std::shared_ptr<Container> tab(const std::string& title);
    const std::vector<Tab>& tabs() const { return tabs_; }
    int active_index() const { return active_index_; }
    // 0 without tabs, else limited to 0..count - 1; never notifies.
    void set_active_index(int index);
    int header_height() const { return header_height_; }
    // Width of each tab in the strip: max(60, width / count); 60 without tabs.
    int tab_width() const;
    // A press on the strip (edges included) activates the tab under x.
    void handle_click(int x, int y);
    // Puts every page in the box below the strip. The layout pass calls it
    // before it places the pages' children, so they land inside their page
    // from the first frame on; paint keeps the active page there.
    void place_pages();

private:
    void place_page(Container& page) const;

    std::vector<Tab> tabs_;
    int active_index_ = 0;
    int header_height_ = 36;
};

}  // namespace orvalume::widgets
