// list_widgets_behaviour.cpp — Dropdown, Tabs, ListView, TreeView and Table
// without pixels: constructor values, selection by press position, index
// limits, dropdown opening and closing, tab switching and page placement,
// callback order and callbacks that throw or change the widget they run in.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "graphics/renderer.h"
#include "layout/flex_layout.h"
#include "widgets/button.h"
#include "widgets/container.h"
#include "widgets/dropdown.h"
#include "widgets/list_view.h"
#include "widgets/table.h"
#include "widgets/tabs.h"
#include "widgets/tree_view.h"

namespace {

using namespace orvalume::widgets;
using Strings = std::vector<std::string>;

// ---- Dropdown ----

struct DropdownTest : testing::Test {
    std::vector<int> calls;
    std::shared_ptr<Dropdown> make(Strings items, int selected) {
        auto d = std::make_shared<Dropdown>(std::move(items), selected);
        d->set_bounds(40, 100, 320, 36);
        d->set_on_change([this](int i) { calls.push_back(i); });
        return d;
    }
};

TEST_F(DropdownTest, ConstructorValues) {
    Dropdown d({"a"}, 0);
    EXPECT_EQ(d.width(), 320);
    EXPECT_EQ(d.height(), 36);
    EXPECT_TRUE(d.is_focusable());
    EXPECT_FALSE(d.is_open());
    EXPECT_FALSE(d.style().use_surface);
    EXPECT_EQ(d.style().border_radius, 10);
    EXPECT_EQ(d.style().border_width, 1);
}

TEST_F(DropdownTest, OutOfRangeConstructorIndexShowsTheNearestItemUntilASetterLimitsIt) {
    auto d = make({"a", "b", "c"}, 7);
    EXPECT_EQ(d->selected_index(), 7);
    EXPECT_EQ(d->selected_text(), "c");
    d->set_selected_index(7);
    EXPECT_EQ(d->selected_index(), 2);
    EXPECT_EQ(calls, std::vector<int>{2});

    auto n = make({"a", "b"}, -3);
    EXPECT_EQ(n->selected_text(), "a");
    n->set_items({"x", "y"});
    EXPECT_EQ(n->selected_index(), 0);
}

TEST_F(DropdownTest, SetSelectedIndexLimitsAndNotifiesOnlyOnAChange) {
    auto d = make({"a", "b", "c"}, 0);
    for (int i : {1, 1, 99, -4, INT_MIN, INT_MAX}) d->set_selected_index(i);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 0, 2}));
    EXPECT_EQ(d->selected_index(), 2);

    auto empty = make({}, 0);
    empty->set_selected_index(5);
    EXPECT_EQ(empty->selected_index(), 0);
    EXPECT_EQ(empty->selected_text(), "");
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(DropdownTest, EmptyDropdownOpensAtHeaderHeightAndClosesOnTheNextPress) {
    auto d = make({}, 0);
    d->fire_mouse_down(50, 110);
    EXPECT_TRUE(d->is_open());
    EXPECT_EQ(d->height(), 36);
    d->fire_mouse_down(50, 110);
    EXPECT_FALSE(d->is_open());
    EXPECT_TRUE(calls.empty());
}

TEST_F(DropdownTest, PressesOnTheOpenList) {
    // Top 100, header 36, rows of 28: row 0 is 136..163, row 1 164..191,
    // row 2 192..219; the open widget is 36 + 3 * 28 = 120 high.
    struct Case {
        int y;
        int selected;  // afterwards
        bool called;
    } cases[] = {
        {100, 0, false},  // the header closes the list
        {135, 0, false},
        {136, 0, false},  // the selected row: closes, no callback
        {163, 0, false},
        {164, 1, true},
        {219, 2, true},
        {220, 0, false},  // below the last row
        {400, 0, false},
    };
    for (const auto& c : cases) {
        calls.clear();
        auto d = make({"a", "b", "c"}, 0);
        d->fire_mouse_down(0, 105);
        ASSERT_TRUE(d->is_open());
        EXPECT_EQ(d->height(), 120);
        EXPECT_EQ(d->width(), 320);
        d->fire_mouse_down(0, c.y);
        EXPECT_FALSE(d->is_open()) << c.y;
        EXPECT_EQ(d->height(), 36) << c.y;
        EXPECT_EQ(d->selected_index(), c.selected) << c.y;
        EXPECT_EQ(calls, c.called ? std::vector<int>{c.selected} : std::vector<int>{}) << c.y;
    }
}

TEST_F(DropdownTest, SetItemsResizesOnlyAnOpenListAndNeverNotifies) {
    auto d = make({"a", "b", "c", "d"}, 3);
    d->set_items({"a", "b"});
    EXPECT_EQ(d->selected_index(), 1);
    EXPECT_EQ(d->height(), 36);
    d->toggle();
    EXPECT_EQ(d->height(), 36 + 2 * 28);
    d->set_items({"1", "2", "3", "4", "5"});
    EXPECT_EQ(d->height(), 176);
    EXPECT_EQ(d->width(), 320);
    d->set_items({});
    EXPECT_EQ(d->selected_index(), 0);
    EXPECT_EQ(d->height(), 36);
    d->toggle();
    EXPECT_EQ(d->height(), 36);
    EXPECT_TRUE(calls.empty());
}

TEST_F(DropdownTest, AThrowingCallbackLeavesTheNewIndexStored) {
    auto d = make({"a", "b", "c"}, 0);
    d->set_on_change([](int) { throw std::runtime_error("boom"); });
    EXPECT_THROW(d->set_selected_index(2), std::runtime_error);
    EXPECT_EQ(d->selected_index(), 2);
    d->fire_mouse_down(0, 105);  // open
    EXPECT_THROW(d->fire_mouse_down(0, 140), std::runtime_error);
    EXPECT_EQ(d->selected_index(), 0);
    EXPECT_TRUE(d->is_open());
    EXPECT_EQ(d->height(), 120);
}

TEST_F(DropdownTest, APressEndsClosedWhateverTheCallbackDidToTheList) {
    auto d = make({"a", "b", "c"}, 0);
    // The callback replaces the items it was chosen from and flips the list
    // itself; the press still ends with the list closed at header height.
    d->set_on_change([&](int i) {
        calls.push_back(i);
        d->set_items({"only"});
        d->toggle();
    });
    d->fire_mouse_down(0, 105);
    d->fire_mouse_down(0, 200);
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_EQ(d->selected_index(), 0);
    EXPECT_EQ(d->selected_text(), "only");
    EXPECT_FALSE(d->is_open());
    EXPECT_EQ(d->height(), 36);
}

TEST_F(DropdownTest, AHandlerSetOnTheMouseDownSlotReplacesTheBuiltInBehaviour) {
    auto d = make({"a"}, 0);
    int presses = 0;
    d->set_on_mouse_down([&](int, int) { ++presses; });
    d->fire_mouse_down(0, 105);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(d->is_open());
}

// ---- ListView and TreeView: the same selection rules ----

template <typename List>
struct RowListTest : testing::Test {
    std::vector<int> calls;

    static auto items(int n) {
        if constexpr (std::is_same_v<List, TreeView>) {
            std::vector<TreeView::Item> v;
            for (int i = 0; i < n; ++i) v.push_back({"row" + std::to_string(i), i % 3});
            return v;
        } else {
            Strings v;
            for (int i = 0; i < n; ++i) v.push_back("row" + std::to_string(i));
            return v;
        }
    }
    std::shared_ptr<List> make(int n) {
        auto l = std::make_shared<List>(items(n));
        l->set_bounds(20, 50, 300, 200);
        l->set_on_select([this](int i) { calls.push_back(i); });
        return l;
    }
};
using RowLists = testing::Types<ListView, TreeView>;
TYPED_TEST_SUITE(RowListTest, RowLists);

TYPED_TEST(RowListTest, ConstructorValues) {
    TypeParam l(this->items(2));
    EXPECT_EQ(l.width(), 520);
    EXPECT_EQ(l.height(), (std::is_same_v<TypeParam, TreeView> ? 240 : 220));
    EXPECT_EQ(l.selected_index(), -1);
    EXPECT_TRUE(l.is_focusable());
    EXPECT_FALSE(l.style().use_surface);
    EXPECT_EQ(l.style().border_radius, 10);
    EXPECT_EQ(l.items().size(), 2u);
}

TYPED_TEST(RowListTest, SetSelectedIndexLimitsAndNotifiesOnEveryChange) {
    auto l = this->make(3);
    for (int i : {2, 2, -5, -1, 99, INT_MIN, INT_MAX, 0}) l->set_selected_index(i);
    EXPECT_EQ(this->calls, (std::vector<int>{2, -1, 2, -1, 2, 0}));
    EXPECT_EQ(l->selected_index(), 0);
}

TYPED_TEST(RowListTest, SetItemsLimitsTheSelectionWithoutNotifying) {
    auto l = this->make(5);
    l->set_selected_index(4);
    this->calls.clear();
    l->set_items(this->items(2));
    EXPECT_EQ(l->selected_index(), 1);
    l->set_items(this->items(8));
    EXPECT_EQ(l->selected_index(), 1);
    l->set_items(this->items(0));
    EXPECT_EQ(l->selected_index(), -1);
    EXPECT_TRUE(this->calls.empty());
}

TYPED_TEST(RowListTest, PressSelectsTheRowUnderThePointer) {
    // Top 50, padding 10: rows of 24 start at 60; three rows end at 131.
    struct Case {
        int padding, y, selected;
    } cases[] = {
        {10, 59, -1},  {10, 60, 0},  {10, 83, 0},  {10, 84, 1}, {10, 131, 2},
        {10, 132, -1},  // below the last row
        {-30, 21, 0},   {-30, 19, -1}, {0, 50, 0},  {INT_MAX, 60, -1}, {INT_MIN, 60, -1},
        {10, INT_MIN, -1}, {10, INT_MAX, -1},
    };
    for (const auto& c : cases) {
        this->calls.clear();
        auto l = this->make(3);
        l->style().padding = c.padding;
        l->fire_mouse_down(25, c.y);
        EXPECT_EQ(l->selected_index(), c.selected) << c.padding << " " << c.y;
        EXPECT_EQ(this->calls, c.selected < 0 ? std::vector<int>{} : std::vector<int>{c.selected})
            << c.padding << " " << c.y;
    }
}

TYPED_TEST(RowListTest, PressOnTheSelectedRowDoesNothing) {
    auto l = this->make(3);
    l->fire_mouse_down(0, 90);
    l->fire_mouse_down(0, 90);
    l->fire_mouse_down(0, 70);
    EXPECT_EQ(this->calls, (std::vector<int>{1, 0}));
}

TYPED_TEST(RowListTest, ThrowingOrListChangingCallbacksLeaveASoundSelection) {
    auto l = this->make(3);
    l->set_on_select([](int) { throw std::runtime_error("boom"); });
    EXPECT_NO_THROW(l->set_selected_index(-7));  // no change from -1: no call
    EXPECT_THROW(l->fire_mouse_down(0, 110), std::runtime_error);
    EXPECT_EQ(l->selected_index(), 2);
    EXPECT_THROW(l->set_selected_index(0), std::runtime_error);
    EXPECT_EQ(l->selected_index(), 0);

    // A callback that empties the list it was selected from.
    l->set_on_select([&](int i) {
        this->calls.push_back(i);
        l->set_items(this->items(0));
    });
    l->fire_mouse_down(0, 90);
    EXPECT_EQ(this->calls, std::vector<int>{1});
    EXPECT_EQ(l->selected_index(), -1);
}

// ---- Tabs ----

TEST(Tabs, ConstructorAndPageValues) {
    auto t = std::make_shared<Tabs>();
    EXPECT_EQ(t->width(), 520);
    EXPECT_EQ(t->height(), 260);
    EXPECT_TRUE(t->is_focusable());
    EXPECT_EQ(t->style().padding, 10);
    EXPECT_EQ(t->style().border_radius, 12);
    EXPECT_FALSE(t->style().use_surface);

    auto a = t->tab("One");
    auto b = t->tab("One");
    EXPECT_NE(a, b);
    ASSERT_EQ(t->tabs().size(), 2u);
    EXPECT_EQ(t->tabs()[1].title, "One");
    EXPECT_EQ(t->tabs()[1].content, b);
    EXPECT_EQ(t->children().size(), 2u);
    EXPECT_EQ(b->parent(), t);
    EXPECT_EQ(t->active_index(), 0);
    EXPECT_EQ(b->layout(), Container::LayoutMode::Column);
    EXPECT_EQ(b->gap(), 10);
    EXPECT_EQ(b->style().border_width, 0);
    EXPECT_EQ(b->style().border_radius, 0);
    EXPECT_FALSE(b->style().use_surface);
    EXPECT_EQ(b->style().padding, 20);  // a new Container's, no theme
    EXPECT_EQ(b->width(), 900);         // unplaced until the Tabs paints
}

TEST(Tabs, SetActiveIndexLimits) {
    auto t = std::make_shared<Tabs>();
    t->set_active_index(3);
    EXPECT_EQ(t->active_index(), 0);
    for (int i = 0; i < 3; ++i) t->tab("t");
    struct Case {
        int in, out;
    } cases[] = {{1, 1}, {-1, 0}, {99, 2}, {INT_MIN, 0}, {INT_MAX, 2}};
    for (const auto& c : cases) {
        t->set_active_index(c.in);
        EXPECT_EQ(t->active_index(), c.out) << c.in;
    }
}

TEST(Tabs, PressOnTheStripActivatesTheTabUnderIt) {
    struct Case {
        int tabs, x, y, active;  // Tabs at (10, 20), 520 x 260; active 0 before
    } cases[] = {
        {3, 10, 20, 0},     {3, 182, 30, 0},  {3, 183, 30, 1},  // tw = 173
        {3, 356, 56, 2},    // bottom edge of the strip
        {3, 530, 30, 2},    // right edge: 3 is limited to 2
        {3, 300, 57, 0},    // below the strip
        {3, 9, 30, 0},      {3, 531, 30, 0}, {3, 300, 19, 0},
        {10, 530, 30, 8},   // tw = 60: tab 9 lies past the right edge
        {10, 489, 30, 7},
        {0, 100, 30, 0},
    };
    for (const auto& c : cases) {
        auto t = std::make_shared<Tabs>();
        t->set_position(10, 20);
        for (int i = 0; i < c.tabs; ++i) t->tab("t" + std::to_string(i));
        t->fire_mouse_down(c.x, c.y);
        EXPECT_EQ(t->active_index(), c.active) << c.tabs << " " << c.x << "," << c.y;
    }
}

TEST(Tabs, PaintPlacesOnlyTheActivePageAndHitTestingVisitsOnlyIt) {
    orvalume::graphics::Renderer unbound;  // no target: primitives do nothing
    auto t = std::make_shared<Tabs>();
    t->set_bounds(10, 20, 520, 260);
    auto first = t->tab("A");
    auto second = t->tab("B");
    auto inner = std::make_shared<Button>("x");
    inner->set_bounds(100, 100, 50, 30);
    first->add_child(inner);
    t->paint(unbound);
    // x + p, y + header + p, width - 2p, height - header - 2p.
    EXPECT_EQ(first->x(), 20);
    EXPECT_EQ(first->y(), 66);
    EXPECT_EQ(first->width(), 500);
    EXPECT_EQ(first->height(), 204);
    EXPECT_EQ(second->width(), 900);  // never painted: bounds of a new Container

    EXPECT_EQ(t->hit_test(120, 110), inner);
    EXPECT_EQ(t->hit_test(300, 200), first);
    EXPECT_EQ(t->hit_test(300, 30), t);  // the strip
    EXPECT_EQ(t->hit_test(5, 30), nullptr);

    // The second page was never placed, yet the strip press reaches the Tabs.
    t->fire_mouse_down(300, 30);
    EXPECT_EQ(t->active_index(), 1);
    EXPECT_EQ(t->hit_test(120, 110), second);  // the first page is not visited
    t->paint(unbound);
    EXPECT_EQ(second->y(), 66);

    // A Tabs too small for its strip gives the page no negative size.
    t->set_size(10, 30);
    t->paint(unbound);
    EXPECT_EQ(second->width(), 0);
    EXPECT_EQ(second->height(), 0);
}

// The layout pass places every page below the strip before it lays out the
// pages' children, so page contents sit inside their page from the first
// frame on (and not where a new page happened to stand).
TEST(Tabs, LayoutPlacesPagesBeforeTheirChildren) {
    auto root = std::make_shared<Container>();
    root->set_bounds(0, 0, 800, 600);
    root->set_layout(Container::LayoutMode::Column);
    auto t = std::make_shared<Tabs>();
    root->add_child(t);
    auto first = t->tab("A");
    auto second = t->tab("B");
    auto a = std::make_shared<Button>("a");
    auto b = std::make_shared<Button>("b");
    first->add_child(a);
    second->add_child(b);
    orvalume::layout::FlexLayout().apply(root);

    const int page_x = t->x() + t->style().padding;
    const int page_y = t->y() + t->header_height() + t->style().padding;
    for (const auto& page : {first, second}) {
        EXPECT_EQ(page->x(), page_x);
        EXPECT_EQ(page->y(), page_y);
        EXPECT_EQ(page->width(), t->width() - 2 * t->style().padding);
    }
    // Each page's column starts at its own padding inside the page.
    for (const auto& child : {a, b}) {
        EXPECT_EQ(child->x(), page_x + first->style().padding + child->style().margin);
        EXPECT_EQ(child->y(), page_y + first->style().padding + child->style().margin);
    }
}

// ---- Table ----

TEST(Table, ConstructorValuesAndColumns) {
    Table t({"a", "b", "c"}, {{"1", "2"}});
    EXPECT_EQ(t.width(), 520);
    EXPECT_EQ(t.height(), 240);
    EXPECT_FALSE(t.is_focusable());
    EXPECT_EQ(t.style().border_radius, 10);
    struct Case {
        int headers, width, padding, cols, cw;
    } cases[] = {
        {3, 520, 10, 3, 166}, {0, 520, 10, 1, 500}, {1, 520, 10, 1, 500},
        {3, 10, 10, 3, -3},  // (10 - 20) / 3 truncates toward zero
        {2, INT_MAX, INT_MIN, 2, INT_MAX},  // saturates instead of overflowing
    };
    for (const auto& c : cases) {
        t.set_headers(Strings(static_cast<std::size_t>(c.headers), "h"));
        t.set_size(c.width, 240);
        t.style().padding = c.padding;
        EXPECT_EQ(t.column_count(), c.cols);
        EXPECT_EQ(t.column_width(), c.cw) << c.headers << " " << c.width;
    }
    t.set_rows({{"x"}, {"y", "z"}});
    EXPECT_EQ(t.rows().size(), 2u);
    EXPECT_EQ(t.rows()[1][1], "z");
}

}  // namespace
