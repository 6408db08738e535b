// Window declarations, theme, attaching widgets, building windows.
#include <thread>

#include "app_fixture.h"
#include "widgets/style.h"

namespace orvalume::testing {
namespace {

using core::App;

// Compares two styles field by field: each colour by its four channels, then padding, border
// radius and font family. Any other Style fields are not checked.
bool same_style(const widgets::Style& a, const widgets::Style& b) {
    auto same = [](graphics::Color x, graphics::Color y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    return same(a.background, b.background) && same(a.text_color, b.text_color) &&
           same(a.border_color, b.border_color) && same(a.surface, b.surface) && a.padding == b.padding &&
           a.border_radius == b.border_radius && a.font_family == b.font_family;
}

// A new App already holds exactly one window declaration. Its root spans the full 960×640 and uses
// the dark style, and the tray starts disabled.
TEST(AppDeclarations, NewAppHasDarkWindowZero) {
    App app;
    ASSERT_EQ(app.window_count(), 1u);
    const core::WindowSpec& spec = app.window_spec(0);
    EXPECT_EQ(spec.title, "Orvalume");
    EXPECT_EQ(spec.width, 960);
    EXPECT_EQ(spec.height, 640);
    EXPECT_TRUE(spec.dark);
    EXPECT_TRUE(spec.resizable);
    EXPECT_FALSE(spec.fullscreen);
    ASSERT_TRUE(spec.root);
    EXPECT_EQ(spec.root->x(), 0);
    EXPECT_EQ(spec.root->width(), 960);
    EXPECT_EQ(spec.root->height(), 640);
    EXPECT_TRUE(same_style(spec.root->style(), widgets::dark_style()));
    EXPECT_TRUE(same_style(app.theme(), widgets::dark_style()));
    EXPECT_FALSE(app.tray_enabled());
}

TEST(AppDeclarations, AddWindowTakesThemeAndOutOfRangeIndexSelectsWindowZero) {
    App app;
    // add_window returns the new window's index, counting on from window 0.
    EXPECT_EQ(app.add_window("one", 300, 200, nullptr), 1);
    // A window declared after set_theme(false) takes dark = false and the light style on its root.
    app.set_theme(false);
    EXPECT_EQ(app.add_window("two", 400, 100, nullptr), 2);
    const core::WindowSpec& two = app.window_spec(2);
    EXPECT_FALSE(two.dark);
    EXPECT_EQ(two.root->width(), 400);
    EXPECT_TRUE(same_style(two.root->style(), widgets::light_style()));
    // Out-of-range indices, including the largest size_t, give a reference to window 0 instead of
    // failing.
    EXPECT_EQ(&app.window_spec(3), &app.window_spec(0));
    EXPECT_EQ(&app.window_spec(static_cast<size_t>(-1)), &app.window_spec(0));
}

TEST(AppDeclarations, SetThemeRestylesRootsOnlyAndLaterWidgetsGetIt) {
    App app;
    app.add_window("second", 200, 200, nullptr);
    ProbeLog log;
    // This widget is made before the theme change, so the test can show that set_theme leaves
    // existing non-root widgets alone.
    auto before = app.add_widget(log.make("before", 0, 0, 10, 10), nullptr);
    before->style().padding = 3;
    // Switching the theme restyles the root of every declared window and the theme given to later
    // widgets.
    app.set_theme(false);
    EXPECT_TRUE(same_style(app.window_spec(0).root->style(), widgets::light_style()));
    EXPECT_TRUE(same_style(app.window_spec(1).root->style(), widgets::light_style()));
    EXPECT_FALSE(app.window_spec(1).dark);
    EXPECT_EQ(before->style().padding, 3);  // untouched
    auto after = app.add_widget(log.make("after", 0, 0, 10, 10), nullptr);
    EXPECT_TRUE(same_style(after->style(), widgets::light_style()));
}

TEST(AppDeclarations, WidgetsAttachToParentOrBuildRootOrWindowZero) {
    App app;
    ProbeLog log;
    // With a null parent and no build running, the widget is appended as the last child of window
    // 0's root.
    auto loose = app.add_widget(log.make("loose", 0, 0, 10, 10), nullptr);
    auto& children = app.window_spec(0).root->children();
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(children.back(), loose);
    EXPECT_EQ(loose->parent(), app.window_spec(0).root);

    auto inner = app.add_widget(log.make("inner", 0, 0, 10, 10), loose);
    EXPECT_EQ(inner->parent(), loose);

    // During a build the window being built takes the widgets.
    std::shared_ptr<widgets::Widget> built;
    // The builder given to add_window runs inside build_window(1), and while it runs, null-parent
    // widgets attach to window 1's root.
    app.add_window("w1", 100, 100, [&] { built = app.add_widget(log.make("built", 0, 0, 10, 10), nullptr); });
    app.build_window(1);
    EXPECT_EQ(built->parent(), app.window_spec(1).root);
    // And afterwards window 0 again.
    auto later = app.add_widget(log.make("later", 0, 0, 10, 10), nullptr);
    EXPECT_EQ(later->parent(), app.window_spec(0).root);
}

TEST(AppDeclarations, BuildReplacesRootAndLaysOutOnce) {
    App app;
    ProbeLog log;
    auto old_root = app.window_spec(0).root;
    std::shared_ptr<widgets::Widget> child;
    // set_window_builder sets window 0's builder. build_window swaps in a new root and lays it out
    // once, which is why the child no longer sits at x = 500.
    app.set_window_builder([&] { child = app.add_widget(log.make("c", 500, 500, 10, 10), nullptr); });
    app.build_window(0);
    EXPECT_NE(app.window_spec(0).root, old_root);
    ASSERT_EQ(app.window_spec(0).root->children().size(), 1u);
    // The column layout moved the child from where it was made.
    EXPECT_NE(child->x(), 500);
}

TEST(AppDeclarations, BuildThatAddsWindowsSurvivesTheMove) {
    App app;
    ProbeLog log;
    std::shared_ptr<widgets::Widget> in_zero;
    app.set_window_builder([&] {
        for (int i = 0; i < 20; ++i) app.add_window("extra", 50, 50, nullptr);  // moves the list
        in_zero = app.add_widget(log.make("z", 0, 0, 10, 10), nullptr);
    });
    // After the build there are 1 + 20 = 21 windows, and the widget made after the list grew still
    // lands on window 0's new root.
    app.build_window(0);
    EXPECT_EQ(app.window_count(), 21u);
    EXPECT_EQ(in_zero->parent(), app.window_spec(0).root);
}

TEST(AppDeclarations, FailedBuildLeavesNoBuildContainerBehind) {
    App app;
    ProbeLog log;
    app.add_window("bad", 100, 100, [] { throw std::runtime_error("build failed"); });
    // The builder's exception passes out of build_window, and afterwards null-parent widgets go
    // back to window 0.
    EXPECT_THROW(app.build_window(1), std::runtime_error);
    auto loose = app.add_widget(log.make("loose", 0, 0, 10, 10), nullptr);
    EXPECT_EQ(loose->parent(), app.window_spec(0).root);
}

TEST(AppDeclarations, WindowZeroSettersWriteTheDeclaration) {
    App app;
    ProbeLog log;
    auto child = app.add_widget(log.make("c", 7, 9, 10, 10), nullptr);
    // The window 0 setters write the declaration and resize the root, but they run no layout, so
    // the child keeps x = 7.
    app.set_size(800, 500);
    app.set_title("T");
    app.set_fullscreen(true);
    app.set_min_size(100, 80);
    app.set_max_size(1000, 900);
    app.set_icon("no-such-icon.ico");
    const core::WindowSpec& spec = app.window_spec(0);
    EXPECT_EQ(spec.width, 800);
    EXPECT_EQ(spec.root->width(), 800);
    EXPECT_EQ(spec.root->height(), 500);
    EXPECT_EQ(child->x(), 7);  // no layout pass
    EXPECT_EQ(spec.title, "T");
    EXPECT_TRUE(spec.fullscreen);
    EXPECT_EQ(spec.min_width, 100);
    EXPECT_EQ(spec.max_height, 900);
    EXPECT_EQ(spec.icon_path, "no-such-icon.ico");  // not found: kept unchanged
}

TEST(AppDeclarations, TraySettings) {
    App app;
    int clicks = 0;
    // enable_tray stores the icon path, the tooltip and the click handler; a missing icon file is
    // not an error.
    app.enable_tray("no-such-tray.ico", "tip", [&] { ++clicks; });
    EXPECT_TRUE(app.tray_enabled());
    EXPECT_EQ(app.tray_tooltip(), "tip");
    app.on_tray_click();
    EXPECT_EQ(clicks, 1);
    // disable_tray clears the enabled flag and the icon path, and empties the stored click
    // handler.
    app.disable_tray();
    EXPECT_FALSE(app.tray_enabled());
    EXPECT_TRUE(app.tray_icon_path().empty());
    app.on_tray_click();  // emptied: nothing runs
    EXPECT_EQ(clicks, 1);
    // A click handler that disables the tray destroys its own stored function.
    auto captured = std::make_shared<int>(0);
    // This handler disables the tray while it runs. After captured.reset() the closure holds the
    // only reference to the int, so the click must keep the closure alive until it returns; clicks
    // becomes 1 + 0 + 1 = 2.
    app.enable_tray("", "", [&app, &clicks, captured] {
        app.disable_tray();
        clicks += *captured + 1;  // still reads its captures after the disable
    });
    captured.reset();
    app.on_tray_click();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(app.tray_enabled());
}

TEST(AppDeclarations, NoCurrentAppWithoutARun) {
    App app;
    // current() stays null while no run is active, even though an App exists.
    EXPECT_EQ(App::current(), nullptr);
}

}  // namespace
}  // namespace orvalume::testing
