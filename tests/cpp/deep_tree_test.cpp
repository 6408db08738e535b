// Trees far deeper than the call stack could follow: 200,000 nested
// containers go through frames (update and paint), hit testing, focus
// traversal, layout and destruction; nested Tabs through painting, hit
// testing and destruction.
#include <memory>

#include "app_fixture.h"
#include "headless_run.h"
#include "widgets/tabs.h"
#include "widgets_test_window.h"

namespace orvalume::testing {
namespace {

using core::App;

constexpr int depth = 200000;

// A chain of `depth` containers under `parent`, each 4 x 4 and without
// padding, so every level lies on the same few pixels; returns the innermost.
std::shared_ptr<widgets::Widget> chain(App& app, std::shared_ptr<widgets::Widget> parent) {
    for (int i = 0; i < depth; ++i) {
        parent = app.add_widget(std::make_shared<widgets::Container>(), parent);
        parent->set_size(4, 4);
        parent->style().padding = 0;
    }
    return parent;
}

class DeepTree : public HeadlessRun {};

TEST_F(DeepTree, RunsFramesRoutesInputLaysOutAndGoes) {
    ProbeLog log;
    std::weak_ptr<widgets::Widget> outermost;
    {
        App app;
        std::shared_ptr<widgets::Widget> leaf;
        app.set_window_builder([&] {
            auto innermost = chain(app, nullptr);
            outermost = app.window_spec(0).root->children().front();
            leaf = app.add_widget(log.make("leaf", 0, 0, 4, 4), innermost);
            leaf->set_focusable(true);
        });
        bool focused_by_press = false;
        EXPECT_EQ(run_steps(app, {[&] {
                                      // Every level sits at the root's padding.
                                      EXPECT_EQ(leaf->x(), 10);
                                      app.animate(leaf, "width", 2, 0.0, false);
                                      wct_mouse_move(window(0), 11, 11);
                                      wct_mouse_button(window(0), 11, 11, 0, 1);
                                      wct_mouse_button(window(0), 11, 11, 0, 0);
                                  },
                                  [&] {
                                      focused_by_press = leaf->is_focused();
                                      wct_key(window(0), VK_TAB, 1);
                                      wct_resize(window(0), 640, 480);
                                  }}),
                  0);
        EXPECT_TRUE(focused_by_press);
        EXPECT_TRUE(leaf->is_focused());  // the only focusable widget
        EXPECT_EQ(leaf->width(), 2);      // the animation reached the bottom of the tree
        EXPECT_EQ(log.take(), (std::vector<std::string>{"leaf:hover", "leaf:down", "leaf:click", "leaf:up"}));
    }
    EXPECT_TRUE(outermost.expired());
}

// Tabs nested in each other's page, 100,000 deep: each Tabs holds its page
// twice, as a child and as its tab.
TEST_F(DeepTree, NestedTabsPaintHitAndGo) {
    App app;  // only to theme and attach; the tree is held here alone
    auto root = std::make_shared<widgets::Container>();
    root->set_bounds(0, 0, 24, 60);
    std::shared_ptr<widgets::Widget> page = root;
    for (int i = 0; i < depth / 2; ++i) {
        auto tabs = app.add_widget(std::make_shared<widgets::Tabs>(), page);
        // Its page goes below the strip, at (10, 46), 4 x 4, when it paints.
        tabs->set_bounds(0, 0, 24, 60);
        page = std::static_pointer_cast<widgets::Tabs>(tabs)->tab("page");
    }
    widgets_test::TestWindow window(200, 100);
    window.begin(widgets_test::clear_c);
    root->paint(window.renderer());
    EXPECT_EQ(page->x(), 10);
    EXPECT_EQ(page->y(), 46);
    EXPECT_PRED2(widgets_test::same_rgb, window.pixel(12, 48), page->style().background);
    EXPECT_EQ(root->hit_test(12, 48), page);
    std::weak_ptr<widgets::Widget> deepest = page;
    page.reset();
    root.reset();
    EXPECT_TRUE(deepest.expired());
}

}  // namespace
}  // namespace orvalume::testing
