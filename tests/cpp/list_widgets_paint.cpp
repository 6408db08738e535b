// list_widgets_paint.cpp — the paint of Dropdown, Tabs, ListView, TreeView
// and Table through the real renderer on the headless backend. Expected
// pixels follow from the paint geometry (GDI rectangles exclude their right
// and bottom edges); text is found as "ink": pixels that none of the known
// fills explain, whose bounding box must start where the text is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "widgets/dropdown.h"
#include "widgets/list_view.h"
#include "widgets/table.h"
#include "widgets/tabs.h"
#include "widgets/tree_view.h"
#include "widgets_test_window.h"

namespace {

using namespace orvalume::widgets;
using orvalume::graphics::Color;
using widgets_test::border_c;
using widgets_test::clear_c;
using widgets_test::fill_c;
using widgets_test::paint_style;
using widgets_test::same_rgb;
using widgets_test::text_c;

// The bands (selection, strip, active tab, header, lines) are black of
// alpha 40 to 70; the renderer paints opaque, so every band is black.
constexpr Color band{0, 0, 0, 255};

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
    bool empty() const { return right < 0; }
};

class ListPaint : public testing::Test {
protected:
    widgets_test::TestWindow window{640, 480};
    void SetUp() override { window.begin(clear_c); }
    Color at(int x, int y) const { return window.pixel(x, y); }
    orvalume::graphics::Renderer& r() { return window.renderer(); }

    // Bounding box of the pixels in [x0, x1) x [y0, y1) that match none of
    // the fills; the text's anti-aliased edges count as ink too.
    Box ink(int x0, int y0, int x1, int y1, std::initializer_list<Color> fills = {clear_c, fill_c, border_c}) const {
        Box b;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Color c = at(x, y);
                bool known = false;
                for (Color f : fills) known = known || same_rgb(c, f);
                if (known) continue;
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
        return b;
    }

    // Whether any pixel of [x0, x1) x [y0, y1) has the colour c.
    bool any_of_colour(int x0, int y0, int x1, int y1, Color c) const {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (same_rgb(at(x, y), c)) return true;
        return false;
    }
};

// Text drawn at (x, y) inks a box starting a little right of and below it.
void expect_text_at(const Box& b, int x, int y, const std::string& what) {
    ASSERT_FALSE(b.empty()) << what;
    EXPECT_GE(b.left, x) << what;
    EXPECT_LE(b.left, x + 4) << what;
    EXPECT_GE(b.top, y) << what;
    EXPECT_LE(b.top, y + 10) << what;
}

TEST_F(ListPaint, DropdownHeaderThenTheOpenListWithTheSelectedBand) {
    auto d = std::make_shared<Dropdown>(std::vector<std::string>{"MM", "MM", "MM"}, 1);
    paint_style(*d);
    d->set_bounds(20, 20, 320, 36);
    d->paint(r());
    EXPECT_PRED2(same_rgb, at(300, 38), fill_c);
    EXPECT_PRED2(same_rgb, at(300, 20), border_c);
    EXPECT_PRED2(same_rgb, at(300, 56), clear_c);  // closed: 36 high
    expect_text_at(ink(20, 20, 340, 56), 32, 30, "header");
    EXPECT_TRUE(ink(20, 57, 340, 160).empty());

    d->toggle();  // 36 + 3 * 28 = 120 high; rows start at 56, 84, 112
    r().clear(clear_c);
    d->paint(r());
    EXPECT_PRED2(same_rgb, at(300, 138), fill_c);
    EXPECT_PRED2(same_rgb, at(300, 140), clear_c);
    EXPECT_PRED2(same_rgb, at(300, 70), fill_c);
    EXPECT_PRED2(same_rgb, at(300, 97), band);  // row 1 selected: x + 4 .. x + width - 4
    EXPECT_PRED2(same_rgb, at(30, 97), band);
    EXPECT_PRED2(same_rgb, at(22, 97), fill_c);
    EXPECT_PRED2(same_rgb, at(336, 97), fill_c);
    EXPECT_PRED2(same_rgb, at(300, 125), fill_c);
    expect_text_at(ink(20, 20, 340, 56), 32, 30, "header");
    for (int i = 0; i < 3; ++i) {
        const int top = 56 + 28 * i;
        expect_text_at(ink(21, top, 339, top + 28, {clear_c, fill_c, border_c, band}), 32, top + 6,
                       "row " + std::to_string(i));
    }

    // An index outside the items highlights no row (the header shows the last).
    auto beyond = std::make_shared<Dropdown>(std::vector<std::string>{"MM", "MM"}, 7);
    paint_style(*beyond);
    beyond->set_bounds(20, 200, 320, 36);
    beyond->toggle();
    beyond->paint(r());
    expect_text_at(ink(20, 200, 340, 236), 32, 210, "header of beyond");
    EXPECT_FALSE(any_of_colour(20, 236, 340, 292, band));
}

TEST_F(ListPaint, TabsStripActiveTabAndOnlyTheActivePage) {
    constexpr Color page_c{30, 200, 40, 255};
    constexpr Color hidden_c{200, 0, 200, 255};
    auto t = std::make_shared<Tabs>();
    paint_style(*t);
    t->set_bounds(20, 20, 520, 260);  // tw = 173: tabs at 20, 193, 366; strip 20..55
    for (int i = 0; i < 3; ++i) t->tab("MM")->style().background = hidden_c;
    t->tabs()[1].content->style().background = page_c;
    t->set_active_index(1);
    t->paint(r());
    // The active tab's band is as black as the strip under it.
    EXPECT_PRED2(same_rgb, at(150, 45), band);
    EXPECT_PRED2(same_rgb, at(330, 45), band);
    EXPECT_PRED2(same_rgb, at(500, 45), band);
    EXPECT_PRED2(same_rgb, at(280, 60), fill_c);  // between the strip and the page
    EXPECT_PRED2(same_rgb, at(280, 20), band);  // the strip is painted over the border
    for (int i = 0; i < 3; ++i) {
        const int left = 20 + 173 * i;
        expect_text_at(ink(left, 21, left + 173, 56, {clear_c, fill_c, border_c, band}), left + 10, 30,
                       "tab " + std::to_string(i));
    }
    // The active page: (x + 10, y + 36 + 10, 520 - 20, 260 - 36 - 20), square.
    for (auto [x, y] : {std::pair{30, 66}, {529, 66}, {30, 269}, {529, 269}, {280, 150}})
        EXPECT_PRED2(same_rgb, at(x, y), page_c) << x << "," << y;
    for (auto [x, y] : {std::pair{29, 150}, {530, 150}, {280, 65}, {280, 270}})
        EXPECT_PRED2(same_rgb, at(x, y), fill_c) << x << "," << y;
    // The other pages still hold a new Container's bounds over the whole
    // window; painting either would show here.
    EXPECT_PRED2(same_rgb, at(5, 5), clear_c);
    EXPECT_PRED2(same_rgb, at(600, 400), clear_c);
}

TEST_F(ListPaint, TabsWithoutTabsPaintTheBoxAndTheStripOnly) {
    auto t = std::make_shared<Tabs>();
    paint_style(*t);
    t->set_bounds(20, 20, 520, 260);
    t->paint(r());
    EXPECT_PRED2(same_rgb, at(280, 38), band);
    EXPECT_PRED2(same_rgb, at(280, 150), fill_c);
    EXPECT_PRED2(same_rgb, at(280, 279), border_c);
    EXPECT_TRUE(ink(21, 21, 539, 279, {clear_c, fill_c, border_c, band}).empty());
}

TEST_F(ListPaint, ListViewBandTextAndTheRowsOutsideTheBox) {
    std::vector<std::string> items(8, "MM");
    auto l = std::make_shared<ListView>(items);
    paint_style(*l);
    l->set_bounds(20, 20, 300, 100);  // padding 10: rows at 30, 54, 78, 102 (126 is below y + height)
    l->set_selected_index(2);
    l->paint(r());
    EXPECT_PRED2(same_rgb, at(300, 90), band);
    EXPECT_PRED2(same_rgb, at(300, 66), fill_c);
    EXPECT_PRED2(same_rgb, at(300, 110), fill_c);
    const std::initializer_list<Color> fills{clear_c, fill_c, border_c, band};
    for (int i = 0; i < 3; ++i) {
        const int top = 30 + 24 * i;
        expect_text_at(ink(21, top + 1, 319, top + 24, fills), 32, top + 5, "row " + std::to_string(i));
    }
    // Row 3 starts inside the box and is drawn whole, past the bottom edge;
    // row 4 starts below it and is not drawn.
    expect_text_at(ink(21, 103, 319, 128, fills), 32, 107, "row 3");
    EXPECT_GT(ink(21, 103, 319, 140, fills).bottom, 120);
    EXPECT_TRUE(ink(21, 129, 319, 170, fills).empty());

    // Rows wholly above the box are skipped: with padding -50 rows 0 and 1
    // end above y, row 2 (top 18) ends inside it and is drawn.
    r().clear(clear_c);
    l->style().padding = -50;
    l->paint(r());
    EXPECT_TRUE(ink(21, 0, 319, 20, fills).empty());
    expect_text_at(ink(21, 18, 319, 42, fills), 32, 23, "row 2 with padding -50");
}

TEST_F(ListPaint, TreeViewIndentsTheTextButNotTheBand) {
    auto t = std::make_shared<TreeView>(std::vector<TreeView::Item>{{"MM", 0}, {"MM", -2}, {"MM", 3}});
    paint_style(*t);
    t->set_bounds(20, 20, 400, 150);  // rows at 30, 54, 78
    t->set_selected_index(2);
    t->paint(r());
    const std::initializer_list<Color> fills{clear_c, fill_c, border_c, band};
    expect_text_at(ink(21, 30, 419, 54, fills), 32, 35, "depth 0");
    expect_text_at(ink(21, 55, 419, 78, fills), 32, 59, "depth -2 draws as 0");
    expect_text_at(ink(21, 79, 419, 102, fills), 80, 83, "depth 3: x + 12 + 48");
    EXPECT_PRED2(same_rgb, at(30, 90), band);
}

TEST_F(ListPaint, TableHeaderColumnsRowsAndTheirLimits) {
    std::vector<std::vector<std::string>> rows{{"MM", "MM", "MM"}, {"MM"}};
    rows.resize(10, {"MM", "MM"});
    auto t = std::make_shared<Table>(std::vector<std::string>{"MM", "MM"}, rows);
    paint_style(*t);
    t->set_bounds(20, 20, 400, 200);  // cw = (400 - 20) / 2 = 190; column 1 at 220
    t->paint(r());
    EXPECT_PRED2(same_rgb, at(150, 40), band);  // header band 22..417 x 22..49
    EXPECT_PRED2(same_rgb, at(150, 50), fill_c);
    EXPECT_PRED2(same_rgb, at(21, 40), fill_c);
    const std::initializer_list<Color> fills{clear_c, fill_c, border_c, band};
    expect_text_at(ink(21, 21, 219, 50, fills), 36, 28, "header 0");
    expect_text_at(ink(221, 21, 419, 50, fills), 226, 28, "header 1");
    // The column separator runs from y + 4 to y + height - 4.
    EXPECT_PRED2(same_rgb, at(220, 160), band);
    EXPECT_PRED2(same_rgb, at(221, 160), fill_c);
    EXPECT_PRED2(same_rgb, at(219, 160), fill_c);
    EXPECT_PRED2(same_rgb, at(220, 218), fill_c);
    // Rows start at 54, 24 apart, each with its line at r + 24.
    EXPECT_PRED2(same_rgb, at(100, 78), band);
    EXPECT_PRED2(same_rgb, at(100, 102), band);
    expect_text_at(ink(21, 54, 219, 78, fills), 36, 59, "row 0 cell 0");
    expect_text_at(ink(221, 54, 410, 78, fills), 226, 59, "row 0 cell 1");
    EXPECT_TRUE(ink(411, 54, 460, 78, fills).empty()) << "the third cell lies beyond the columns";
    EXPECT_TRUE(ink(221, 79, 410, 102, fills).empty()) << "row 1 has no second cell";
    // Row 6 (top 198) is the last that starts inside the box: its line at
    // 222 is drawn below the box; row 7 (top 222) and after are not.
    EXPECT_PRED2(same_rgb, at(100, 222), band);
    EXPECT_PRED2(same_rgb, at(100, 246), clear_c);
    EXPECT_TRUE(ink(21, 226, 419, 300).empty());

    // Without headers: one column as wide as the content, no separator.
    r().clear(clear_c);
    t->set_headers({});
    t->paint(r());
    expect_text_at(ink(21, 54, 410, 78, fills), 36, 59, "single column");
    EXPECT_FALSE(any_of_colour(21, 104, 419, 126, band));  // between row lines 102 and 126
}

}  // namespace
