// Input routing through the App handlers, called directly as a window's
// callbacks would call them (no modifier keys held).
#include "app_fixture.h"
#include "core/shortcut_text.h"

namespace orvalume::testing {
namespace {

using core::App;
using Events = std::vector<std::string>;

// Modifiers come out in the order Ctrl, Shift, Alt. Codes 0x70..0x87 map to F1..F24 (0x74 − 0x70 =
// 4 gives F5). Upper-case letters are named as themselves. Unnamed codes such as '1', 0x11, 0x25,
// 0x88 and lower-case 'a' add no key name, so Ctrl alone gives "Ctrl+" and no modifier gives "".
TEST(ShortcutText, NamesAndModifierOrder) {
    struct Case {
        bool ctrl, shift, alt;
        int vk;
        const char* text;
    };
    const Case cases[] = {
        {true, false, false, 'S', "Ctrl+S"},       {true, true, false, 'Z', "Ctrl+Shift+Z"},
        {false, false, false, 0x74, "F5"},         {false, false, false, 0x87, "F24"},
        {false, false, false, 0x70, "F1"},         {false, false, false, 0x1B, "Esc"},
        {false, false, false, 0x0D, "Enter"},      {false, true, false, 0x09, "Shift+Tab"},
        {false, false, false, 'A', "A"},           {true, true, true, 'Q', "Ctrl+Shift+Alt+Q"},
        {true, false, false, '1', "Ctrl+"},        {true, false, false, 0x11, "Ctrl+"},
        {false, false, false, 0x25, ""},           {false, false, false, 0x88, ""},
        {false, false, false, 'a', ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::shortcut_text(c.ctrl, c.shift, c.alt, c.vk), c.text) << "vk " << c.vk;
}

// Window 0 holds two probes side by side, both focusable, and an unfocusable one.
class Routing : public ::testing::Test {
protected:
    // All three probes attach to window 0's root through a null parent. The final take() discards
    // anything logged during setup, so each test sees only its own events.
    void SetUp() override {
        a = app.add_widget(log.make("a", 10, 10, 100, 40), nullptr);
        b = app.add_widget(log.make("b", 200, 10, 100, 40), nullptr);
        plain = app.add_widget(log.make("plain", 400, 10, 100, 40), nullptr);
        a->set_focusable(true);
        b->set_focusable(true);
        log.take();
    }
    App app;
    ProbeLog log;
    std::shared_ptr<widgets::Widget> a, b, plain;
};

TEST_F(Routing, HoverChangesOncePerChange) {
    // Hover events fire only when the widget under the pointer changes: the move from (20,20) to
    // (30,20) stays inside a and logs nothing.
    app.on_mouse_move(20, 20, 0);
    app.on_mouse_move(30, 20, 0);
    app.on_mouse_move(210, 20, 0);
    app.on_mouse_move(150, 300, 0);  // only the root under the pointer
    EXPECT_EQ(log.take(), (Events{"a:hover", "a:unhover", "b:hover", "b:unhover"}));
    EXPECT_EQ(app.window_spec(0).hovered.lock(), app.window_spec(0).root);
}

TEST_F(Routing, PressClicksAndReleaseReachesThePressedWidgetAnywhere) {
    // The press alone delivers both down and click; the later release adds only up.
    app.on_mouse_button(20, 20, true, 0);
    EXPECT_EQ(log.take(), (Events{"a:down", "a:click"}));
    app.on_mouse_move(210, 20, 0);  // dragged onto b
    // The release goes to a, the widget that was pressed, even though the pointer is over b.
    // Afterwards pressed is cleared.
    app.on_mouse_button(210, 20, false, 0);
    EXPECT_EQ(log.take(), (Events{"b:hover", "a:up"}));
    EXPECT_FALSE(app.window_spec(0).pressed.lock());
    app.on_mouse_button(210, 20, false, 0);  // nothing pressed: nothing released
    EXPECT_TRUE(log.take().empty());
}

TEST_F(Routing, PressesMoveFocusOnlyToFocusableWidgets) {
    app.on_mouse_button(20, 20, true, 0);
    app.on_mouse_button(20, 20, false, 0);
    EXPECT_TRUE(a->is_focused());
    // Pressing an unfocusable widget still records it as pressed, but focus stays where it was.
    app.on_mouse_button(410, 20, true, 0);  // not focusable: focus stays
    EXPECT_TRUE(a->is_focused());
    EXPECT_EQ(app.window_spec(0).pressed.lock(), plain);
    // (2000, 2000) lies outside window 0's 960×640 root, so nothing is hit and pressed is cleared.
    app.on_mouse_button(2000, 2000, true, 0);  // outside every widget
    EXPECT_FALSE(app.window_spec(0).pressed.lock());
    EXPECT_TRUE(a->is_focused());
    app.on_mouse_button(210, 20, true, 0);
    EXPECT_FALSE(a->is_focused());
    EXPECT_TRUE(b->is_focused());
    EXPECT_EQ(app.window_spec(0).focused.lock(), b);
}

TEST_F(Routing, TabWalksFocusableWidgetsInPreOrderAndWraps) {
    // A focusable child inside the unfocusable probe comes after it in pre-order.
    auto nested = app.add_widget(log.make("nested", 410, 15, 10, 10), plain);
    nested->set_focusable(true);
    std::vector<std::shared_ptr<widgets::Widget>> seen;
    for (int i = 0; i < 4; ++i) {
        // The Tab walk skips plain because it is unfocusable, reaches its child nested after it in
        // pre-order, then wraps back to a.
        app.on_key_down(VK_TAB, 0);
        seen.push_back(app.window_spec(0).focused.lock());
    }
    EXPECT_EQ(seen, (std::vector<std::shared_ptr<widgets::Widget>>{a, b, nested, a}));
    EXPECT_TRUE(a->is_focused());
    EXPECT_FALSE(nested->is_focused());
    EXPECT_TRUE(log.take().empty());  // Tab is not delivered to the focused widget
}

TEST_F(Routing, KeysAndCharactersGoToTheFocusedWidget) {
    app.on_char('x', 0);  // nothing focused: dropped
    app.on_key_down('Q', 0);
    EXPECT_TRUE(log.take().empty());
    // Pressing b focuses it, so the next key and character go to b.
    app.on_mouse_button(210, 20, true, 0);
    log.take();
    app.on_key_down('Q', 0);
    app.on_char('x', 0);
    // 81 is 'Q' and 120 is 'x', logged as the raw codes the probe received.
    EXPECT_EQ(log.take(), (Events{"b:key81", "b:char120"}));
}

TEST_F(Routing, UnmodifiedKeyShortcutFiresAndKeyStillReachesFocus) {
    int fired = 0;
    // Shortcut strings are compared exactly with shortcut_text's output, which for an unmodified
    // 'Q' is "Q".
    app.on_shortcut("Q", [&] { ++fired; });
    app.on_shortcut("q", [&] { fired += 100; });  // other case never matches
    app.on_mouse_button(20, 20, true, 0);
    log.take();
    app.on_key_down('Q', 0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(log.take(), (Events{"a:key81"}));
    // Registering the same text again replaces the handler, so the total is 1 + 10 = 11.
    app.on_shortcut("Q", [&] { fired += 10; });  // replaced
    app.on_key_down('Q', 0);
    EXPECT_EQ(fired, 11);
}

TEST_F(Routing, DropReachesTheHitWidgetOrIsDiscarded) {
    // (220, 20) falls inside b, which spans x 200..300, so b gets both paths in order.
    app.on_drop_files(220, 20, {"/x/one.txt", "/y/two"}, 0);
    app.on_drop_files(5000, 5000, {"/lost"}, 0);
    EXPECT_EQ(log.take(), (Events{"b:drop /x/one.txt /y/two"}));
}

TEST_F(Routing, ThrowingClickLeavesFocusAndPressedUnchanged) {
    // The click throws on press, yet mouse_down is set while focused and pressed stay empty. So
    // mouse_down is set before the click handler runs, and focus and pressed are assigned only
    // after it returns.
    a->set_on_click([] { throw std::runtime_error("click"); });
    EXPECT_THROW(app.on_mouse_button(20, 20, true, 0), std::runtime_error);
    EXPECT_FALSE(a->is_focused());
    EXPECT_FALSE(app.window_spec(0).focused.lock());
    EXPECT_FALSE(app.window_spec(0).pressed.lock());
    EXPECT_TRUE(app.window_spec(0).mouse_down);
}

TEST_F(Routing, HandlerThatAddsWindowsDoesNotBreakTheRouting) {
    a->set_on_click([&] {
        // The click handler grows the window list while window 0's event is being routed.
        for (int i = 0; i < 20; ++i) app.add_window("more", 10, 10, nullptr);
    });
    app.on_mouse_button(20, 20, true, 0);
    EXPECT_EQ(app.window_spec(0).pressed.lock(), a);
    EXPECT_EQ(app.window_spec(0).focused.lock(), a);
}

TEST_F(Routing, ResizeStoresTheSizeAndLaysOut) {
    a->set_position(777, 777);
    // on_resize stores the new size, resizes the root and runs the layout again, which moves a
    // away from (777, 777).
    app.on_resize(300, 200, 0);
    const core::WindowSpec& spec = app.window_spec(0);
    EXPECT_EQ(spec.width, 300);
    EXPECT_EQ(spec.root->width(), 300);
    EXPECT_EQ(spec.root->height(), 200);
    EXPECT_NE(a->x(), 777);  // placed by the layout again
    app.on_resize(0, 0, 7);  // out of range: window 0
    EXPECT_EQ(spec.root->width(), 0);
}

TEST_F(Routing, WindowsAreRoutedByIndex) {
    app.add_window("second", 100, 100, nullptr);
    // The parent given here is window 1's root, so coordinates passed with index 1 are tested
    // against that tree only.
    auto c = app.add_widget(log.make("c", 10, 10, 100, 40), app.window_spec(1).root);
    app.on_mouse_button(20, 20, true, 1);
    EXPECT_EQ(log.take(), (Events{"c:down", "c:click"}));
    EXPECT_EQ(app.window_spec(1).pressed.lock(), c);
    EXPECT_FALSE(app.window_spec(0).pressed.lock());
}

TEST_F(Routing, WheelScrollsTheNearestScrollingAncestor) {
    // The scroller covers x 0..300 and y 100..300, so (20, 120) hits the probe inside it.
    auto scroller = std::make_shared<Scroller>();
    app.add_widget(scroller, nullptr);
    auto inside = app.add_widget(log.make("inside", 10, 110, 50, 50), scroller);
    // Each entry follows −(delta / 120)·36 with integer division: 240 gives −2·36 = −72, while 60
    // and −119 both truncate to 0 notches.
    const std::pair<int, const char*> cases[] = {
        {120, "y-36"}, {-120, "y36"}, {240, "y-72"}, {60, "y0"}, {-119, "y0"}, {-360, "y108"},
    };
    for (const auto& [delta, expected] : cases) {
        scroller->scrolls.clear();
        app.on_mouse_wheel(20, 120, delta, 0);  // over the child: its ancestor scrolls
        EXPECT_EQ(scroller->scrolls, (std::vector<std::string>{expected})) << "delta " << delta;
    }
    scroller->scrolls.clear();
    // a is not inside the scroller, so a wheel over it, or over nothing at all, scrolls nothing.
    app.on_mouse_wheel(20, 20, 120, 0);  // over a: no scrolling ancestor
    app.on_mouse_wheel(5000, 5000, 120, 0);
    EXPECT_TRUE(scroller->scrolls.empty());
}

}  // namespace
}  // namespace orvalume::testing
