// widgets/tabs.h — a strip of titled tabs over one visible page; each page
// is a Container child, placed below the strip when the Tabs paints.
#pragma once

#include <memory>
#include <optional>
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

    // Box, strip, tab titles; then places the active page, which alone is
    // painted after them.
    void paint_self(graphics::Renderer& renderer) override;
    Children painted_children() const override { return active_page(); }
    // Only the active page takes input: the others are never hit-tested and
    // their widgets never take the focus.
    Children active_children() const override { return active_page(); }

    // A new page (column layout, gap 10), appended as a child and a tab. Its
    // style is the page style when one is set; else a new Container's with
    // no border, radius or surface.
    std::shared_ptr<Container> tab(const std::string& title);
    // The style that pages made from now on take whole: the App's theme, for
    // a Tabs made through the App.
    void set_page_style(const Style& style) { page_style_ = style; }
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

protected:
    void release_child_references() override;

private:
    void place_page(Container& page) const;
    // The active tab's page among the children; none without tabs.
    Children active_page() const;

    std::vector<Tab> tabs_;
    int active_index_ = 0;
    int header_height_ = 36;
    std::optional<Style> page_style_;
};

}  // namespace orvalume::widgets
