// Real widgets driven through the message loop of headless runs: presses,
// moves and releases inside scrolled views reach the widgets in the
// coordinates of their content, an open dropdown list is painted and pressed
// on top of what follows it, the focus never enters an inactive tab page, and
// tab pages made through the App take its theme.
#include <string>
#include <vector>

#include "app_fixture.h"
#include "headless_run.h"
#include "widgets/dropdown.h"
#include "widgets/list_view.h"
#include "widgets/scroll_view.h"
#include "widgets/slider.h"
#include "widgets/tabs.h"
#include "widgets/text_box.h"
#include "widgets/tree_view.h"

namespace orvalume::testing {
namespace {

using core::App;
using widgets::Dropdown;
using widgets::ListView;
using widgets::ScrollView;
using widgets::Slider;
using widgets::Tabs;
using widgets::TextBox;
using widgets::TreeView;
using widgets::Widget;

// 0x00RRGGBB as the headless window presents it.
constexpr std::uint32_t rgb(int r, int g, int b) { return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b; }
constexpr std::uint32_t dark_background = rgb(40, 44, 52);
constexpr std::uint32_t dark_border = rgb(80, 86, 96);
constexpr std::uint32_t light_background = rgb(245, 246, 250);
constexpr std::uint32_t band = rgb(0, 0, 0);  // a selected row's band paints opaque

void click(int x, int y) {
    wct_mouse_move(window(0), x, y);
    wct_mouse_button(window(0), x, y, 0, 1);
    wct_mouse_button(window(0), x, y, 0, 0);
}

void key(int vk) {
    wct_key(window(0), vk, 1);
    wct_key(window(0), vk, 0);
}

// A widget that logs the points its pointer handlers receive.
class PointLog : public Widget {
public:
    PointLog(std::string name, std::shared_ptr<std::vector<std::string>> log) : name_(std::move(name)), log_(log) {
        set_size(100, 40);
        set_on_mouse_down([this](int x, int y) { record("down", x, y); });
        set_on_mouse_move([this](int x, int y) { record("move", x, y); });
        set_on_mouse_up([this](int x, int y) { record("up", x, y); });
    }

private:
    void record(const char* what, int x, int y) {
        log_->push_back(name_ + " " + what + " " + std::to_string(x) + "," + std::to_string(y));
    }
    std::string name_;
    std::shared_ptr<std::vector<std::string>> log_;
};

class WidgetInput : public HeadlessRun {
protected:
    // A view laid out by the window's column, with a child placed in its
    // content `dy` below the view's top (the view never places children).
    template <typename W>
    static void place_in(const ScrollView& view, W& child, int dx, int dy) {
        child.set_position(view.x() + dx, view.y() + dy);
    }
};

std::vector<std::string> hundred_rows() {
    std::vector<std::string> rows;
    for (int i = 0; i < 100; ++i) rows.push_back("row " + std::to_string(i));
    return rows;
}

// In a view scrolled down by 500 (and in a view nested in another, both
// scrolled), a press on a visible row selects that row.
TEST_F(WidgetInput, PressesOnScrolledListsSelectTheRowUnderThePointer) {
    App app;
    std::shared_ptr<ScrollView> view, inner;
    std::shared_ptr<ListView> list, nested_list;
    std::shared_ptr<TreeView> tree;
    app.set_window_builder([&] {
        view = std::static_pointer_cast<ScrollView>(app.add_widget(std::make_shared<ScrollView>(), nullptr));
        list = std::static_pointer_cast<ListView>(app.add_widget(std::make_shared<ListView>(hundred_rows()), view));
        std::vector<TreeView::Item> items;
        for (int i = 0; i < 100; ++i) items.push_back({"node " + std::to_string(i), i % 3});
        tree = std::static_pointer_cast<TreeView>(app.add_widget(std::make_shared<TreeView>(items), view));
        inner = std::static_pointer_cast<ScrollView>(app.add_widget(std::make_shared<ScrollView>(), view));
        nested_list =
            std::static_pointer_cast<ListView>(app.add_widget(std::make_shared<ListView>(hundred_rows()), inner));
    });
    const int item = 24;
    const int pad = 10;  // the dark theme's padding
    // The window y at which content row `row` of `w` shows, 12 pixels into it.
    auto shown = [&](const Widget& w, int row, int scrolled) { return w.y() + pad + row * item + 12 - scrolled; };
    std::vector<int> selected;
    EXPECT_EQ(run_steps(app,
                        {[&] {
                             list->set_size(200, 100 * item + 2 * pad);
                             tree->set_size(200, 100 * item + 2 * pad);
                             place_in(*view, *list, 10, 10);
                             place_in(*view, *tree, 260, 10);
                             view->set_scroll_y(500);
                             click(list->x() + 50, shown(*list, 25, 500));
                             click(tree->x() + 50, shown(*tree, 23, 500));
                         },
                         [&] {
                             selected = {list->selected_index(), tree->selected_index()};
                             // A view inside the scrolled view, itself scrolled: both shifts add up.
                             place_in(*view, *inner, 10, 700);
                             inner->set_size(400, 200);
                             nested_list->set_size(300, 100 * item + 2 * pad);
                             nested_list->set_position(inner->x() + 10, inner->y() + 10);
                             view->set_scroll_y(600);  // the inner view shows 100 below the outer's top
                             inner->set_scroll_y(300);
                             click(nested_list->x() + 50, shown(*nested_list, 16, 600 + 300));
                         },
                         [&] { selected.push_back(nested_list->selected_index()); }}),
              0);
    EXPECT_EQ(selected, (std::vector<int>{25, 23, 16}));
}

// A slider scrolled both ways takes the value under the pointer on the
// press and follows it while the button is held.
TEST_F(WidgetInput, ASliderInAScrolledViewFollowsThePointer) {
    App app;
    std::shared_ptr<ScrollView> view;
    std::shared_ptr<Slider> slider;
    app.set_window_builder([&] {
        view = std::static_pointer_cast<ScrollView>(app.add_widget(std::make_shared<ScrollView>(), nullptr));
        // 320 wide: a track of 300 pixels for the values 0 to 300.
        slider = std::static_pointer_cast<Slider>(app.add_widget(std::make_shared<Slider>(0.0, 300.0, 0.0), view));
    });
    std::vector<double> values;
    const int sx = 300, sy = 196;
    auto at = [&](int value) { return slider->x() + 10 + value - sx; };  // window x of a value
    auto mid = [&] { return slider->y() + 18 - sy; };
    EXPECT_EQ(run_steps(app,
                        {[&] {
                             place_in(*view, *slider, 600, 400);
                             view->set_scroll_x(sx);
                             view->set_scroll_y(sy);
                             ASSERT_EQ(view->scroll_x(), sx);
                             ASSERT_EQ(view->scroll_y(), sy);
                             wct_mouse_move(window(0), at(150), mid());
                             wct_mouse_button(window(0), at(150), mid(), 0, 1);
                         },
                         [&] {
                             values.push_back(slider->value());
                             wct_mouse_move(window(0), at(60), mid());
                         },
                         [&] {
                             values.push_back(slider->value());
                             wct_mouse_button(window(0), at(90), mid(), 0, 0);
                             wct_mouse_move(window(0), at(200), mid());  // released: hovering moves nothing
                         },
                         [&] { values.push_back(slider->value()); }}),
              0);
    EXPECT_EQ(values, (std::vector<double>{150, 60, 60}));
}

// The pointer handlers of a widget in a scrolled view receive every press,
// move and release in the coordinates of the content; widgets in an
// unscrolled view or outside every view receive the window point.
TEST_F(WidgetInput, PointerHandlersReceiveContentCoordinates) {
    App app;
    app.set_size(960, 700);
    auto log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<ScrollView> scrolled, still;
    std::shared_ptr<Widget> in_scrolled, in_still, outside;
    app.set_window_builder([&] {
        scrolled = std::static_pointer_cast<ScrollView>(app.add_widget(std::make_shared<ScrollView>(), nullptr));
        in_scrolled = app.add_widget(std::make_shared<PointLog>("scrolled", log), scrolled);
        still = std::static_pointer_cast<ScrollView>(app.add_widget(std::make_shared<ScrollView>(), nullptr));
        in_still = app.add_widget(std::make_shared<PointLog>("still", log), still);
        outside = app.add_widget(std::make_shared<PointLog>("outside", log), nullptr);
    });
    struct Gesture {
        std::shared_ptr<Widget> target;
        int dx, dy;  // what the target must add to the window point
    };
    std::vector<std::string> expected;
    auto gesture = [&](const Gesture& g, int x, int y) {
        // Hover, press, drag 5 to the right, release far outside the widget.
        const std::string name = g.target == in_scrolled ? "scrolled" : g.target == in_still ? "still" : "outside";
        auto p = [&](int px, int py) { return std::to_string(px + g.dx) + "," + std::to_string(py + g.dy); };
        wct_mouse_move(window(0), x, y);
        wct_mouse_button(window(0), x, y, 0, 1);
        wct_mouse_move(window(0), x + 5, y);
        wct_mouse_button(window(0), 900, 650, 0, 0);
        expected.insert(expected.end(), {name + " move " + p(x, y), name + " down " + p(x, y),
                                         // pressed and under the pointer: the move twice
                                         name + " move " + p(x + 5, y), name + " move " + p(x + 5, y),
                                         name + " up " + p(900, 650)});
    };
    EXPECT_EQ(run_steps(app, {[&] {
                                  place_in(*scrolled, *in_scrolled, 20, 300);
                                  place_in(*still, *in_still, 20, 20);
                                  scrolled->set_scroll_y(90);
                                  ASSERT_EQ(scrolled->scroll_y(), 90);
                                  gesture({in_scrolled, 0, 90}, in_scrolled->x() + 10, in_scrolled->y() - 90 + 10);
                                  gesture({in_still, 0, 0}, in_still->x() + 10, in_still->y() + 10);
                                  gesture({outside, 0, 0}, outside->x() + 10, outside->y() + 10);
                              }}),
              0);
    EXPECT_EQ(*log, expected);
}

// An open dropdown's list covers the text box added after it: its rows are
// painted over the box and a press on a row selects it. A press elsewhere
// behaves as before, and a closed dropdown changes nothing of the order.
TEST_F(WidgetInput, AnOpenDropdownListIsPaintedAndPressedOnTop) {
    App app;
    std::shared_ptr<Dropdown> dropdown;
    std::shared_ptr<Widget> box;
    std::vector<int> changes;
    app.set_window_builder([&] {
        dropdown = std::static_pointer_cast<Dropdown>(
            app.add_widget(std::make_shared<Dropdown>(std::vector<std::string>{"one", "two", "three"}, 1), nullptr));
        dropdown->set_on_change([&](int index) { changes.push_back(index); });
        box = app.add_widget(std::make_shared<TextBox>(""), nullptr);
    });
    // The column put the dropdown at (10, 10) and the box at (10, 58), 42
    // high: the open rows start at y 46, 74 and 102, so rows 0 and 1 cover it.
    std::vector<std::uint32_t> pixels;
    bool stayed_open = false;
    EXPECT_EQ(run_steps(app, {[&] {
                                  ASSERT_EQ(box->y(), 58);
                                  click(20, 20);  // opens
                              },
                              [&] {
                                  ASSERT_TRUE(dropdown->is_open());
                                  pixels = {wct_get_pixel(window(0), 200, 88),   // row 1's band
                                            wct_get_pixel(window(0), 200, 58)};  // the box's top border
                                  click(600, 400);  // elsewhere: the list stays open, as before
                              },
                              [&] {
                                  stayed_open = dropdown->is_open();
                                  click(200, 65);  // row 0, over the box
                              },
                              [&] { pixels.push_back(wct_get_pixel(window(0), 200, 58)); }}),
              0);
    EXPECT_EQ(pixels, (std::vector<std::uint32_t>{band, dark_background, dark_border}));
    EXPECT_TRUE(stayed_open);
    EXPECT_EQ(changes, (std::vector<int>{0}));
    EXPECT_FALSE(dropdown->is_open());
    EXPECT_FALSE(box->is_focused());
    EXPECT_TRUE(dropdown->is_focused());
}

// Inside a scrolled view the open list shows, and takes presses, where the
// scrolled content puts it.
TEST_F(WidgetInput, AnOpenDropdownInAScrolledViewIsOnTopWhereItShows) {
    App app;
    std::shared_ptr<ScrollView> view;
    std::shared_ptr<Dropdown> dropdown;
    std::shared_ptr<Widget> box, spacer;
    app.set_window_builder([&] {
        view = std::static_pointer_cast<ScrollView>(app.add_widget(std::make_shared<ScrollView>(), nullptr));
        dropdown = std::static_pointer_cast<Dropdown>(
            app.add_widget(std::make_shared<Dropdown>(std::vector<std::string>{"one", "two", "three"}, 1), view));
        box = app.add_widget(std::make_shared<TextBox>(""), view);
        spacer = app.add_widget(std::make_shared<TextBox>(""), view);
    });
    const int scrolled = 250;
    int top = 0;  // where the dropdown shows
    std::uint32_t row1 = 0;
    EXPECT_EQ(run_steps(app, {[&] {
                                  place_in(*view, *dropdown, 10, 300);
                                  place_in(*view, *box, 10, 348);  // under rows 0 and 1 of the open list
                                  place_in(*view, *spacer, 10, 700);
                                  view->set_scroll_y(scrolled);
                                  ASSERT_EQ(view->scroll_y(), scrolled);
                                  top = dropdown->y() - scrolled;
                                  click(dropdown->x() + 20, top + 18);  // opens
                              },
                              [&] {
                                  ASSERT_TRUE(dropdown->is_open());
                                  row1 = wct_get_pixel(window(0), dropdown->x() + 190, top + 36 + 28 + 14);
                                  click(dropdown->x() + 190, top + 36 + 28 * 2 + 10);  // row 2: outside the box
                              },
                              [&] {
                                  click(dropdown->x() + 20, top + 18);  // opens again
                                  click(dropdown->x() + 190, top + 36 + 14);  // row 0, over the box
                              }}),
              0);
    EXPECT_EQ(row1, band);
    EXPECT_EQ(dropdown->selected_index(), 0);
    EXPECT_FALSE(dropdown->is_open());
    EXPECT_FALSE(box->is_focused());
}

// Three Tabs with a text box on each of their two pages: Tab and Shift+Tab
// visit only the boxes of the active pages; a box whose page is switched
// away loses the focus and receives no key or character.
TEST_F(WidgetInput, FocusNeverEntersAnInactiveTabPage) {
    App app;
    app.set_size(960, 900);
    std::vector<std::shared_ptr<Tabs>> tabs;
    std::vector<std::shared_ptr<Widget>> boxes;  // page 0 and page 1 of each Tabs
    app.set_window_builder([&] {
        for (int t = 0; t < 3; ++t) {
            tabs.push_back(std::static_pointer_cast<Tabs>(app.add_widget(std::make_shared<Tabs>(), nullptr)));
            for (const char* title : {"first", "second"})
                boxes.push_back(app.add_widget(std::make_shared<TextBox>(title), tabs.back()->tab(title)));
        }
    });
    // The focused widget by name: "tabs 1", "box 3" (page p of Tabs t is box
    // 2t + p), or "none".
    std::vector<std::string> order;
    auto note_focus = [&] {
        const auto focused = app.window_spec(0).focused.lock();
        std::string name = "none";
        for (std::size_t i = 0; i < tabs.size(); ++i)
            if (focused == tabs[i]) name = "tabs " + std::to_string(i);
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (focused == boxes[i]) name = "box " + std::to_string(i);
        order.push_back(name);
    };
    std::vector<std::function<void()>> steps;
    for (int i = 0; i < 7; ++i) steps.push_back([&, i] {
        if (i > 0) note_focus();
        key(VK_TAB);
    });
    steps.push_back([&] {
        note_focus();
        wct_key(window(0), VK_SHIFT, 1);
        key(VK_TAB);  // from the first backwards: the last
        wct_key(window(0), VK_SHIFT, 0);
    });
    steps.push_back([&] {
        note_focus();
        // The second Tabs shows its second page, and the focus goes into it.
        click(tabs[1]->x() + tabs[1]->tab_width() + 20, tabs[1]->y() + 10);
        key(VK_TAB);
    });
    steps.push_back([&] {
        note_focus();
        tabs[1]->set_active_index(0);  // as a program would: the focused box is hidden now
        key(VK_HOME);
        wct_char(window(0), 'z');
    });
    steps.push_back([&] {
        note_focus();
        key(VK_TAB);  // from no focus: the first
    });
    steps.push_back(note_focus);
    EXPECT_EQ(run_steps(app, steps, 0.03), 0);
    const std::vector<std::string> expected = {
        "tabs 0", "box 0", "tabs 1", "box 2", "tabs 2", "box 4", "tabs 0",  // Tab, wrapping
        "box 4",                                                            // Shift+Tab
        "box 3",                                                            // into the shown page
        "none",                                                             // its page hidden
        "tabs 0"};
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(boxes[3]->is_focused());
    EXPECT_EQ(boxes[3]->text(), "second");
    EXPECT_EQ(std::static_pointer_cast<TextBox>(boxes[3])->editor().caret(), 6);
}

// A page of a Tabs made through the App paints the App's theme.
TEST_F(WidgetInput, TabPagesMadeThroughTheAppTakeItsTheme) {
    for (bool dark : {false, true}) {
        App app;
        app.set_theme(dark);
        std::shared_ptr<Tabs> tabs;
        std::shared_ptr<widgets::Container> page;
        app.set_window_builder([&] {
            tabs = std::static_pointer_cast<Tabs>(app.add_widget(std::make_shared<Tabs>(), nullptr));
            page = tabs->tab("page");
        });
        std::uint32_t inside = 0;
        EXPECT_EQ(run_steps(app, {[&] { inside = wct_get_pixel(window(0), page->x() + 250, page->y() + 100); }}), 0);
        EXPECT_EQ(inside, dark ? dark_background : light_background) << (dark ? "dark" : "light");
        EXPECT_EQ(page->style().padding, app.theme().padding);
    }
}

}  // namespace
}  // namespace orvalume::testing
