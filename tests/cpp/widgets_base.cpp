// widgets_base.cpp — Widget: hit testing on edges, overlapping and outlying
// children, duplicates; contains without overflow; hover notification;
// handler slots; ids; Style presets and apply_to.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "widgets/style.h"
#include "widgets/widget.h"

namespace {

using orvalume::widgets::Style;
using orvalume::widgets::Widget;

// An empty Widget subclass, so the tests can create plain widgets that keep Widget's own
// behaviour.
struct Box : Widget {};

std::shared_ptr<Box> box(int x, int y, int w, int h) {
    auto b = std::make_shared<Box>();
    b->set_bounds(x, y, w, h);
    return b;
}

// Bounds include both far edges. x 10 with width 120 spans 10..130, and y 20 with height 36 spans
// 20..56. So the corner (130,56) is a hit and one pixel past any edge is a miss, both for contains
// and for hit_test returning the widget itself.
TEST(WidgetHitTest, AllFourEdgesBelongToTheWidget) {
    auto w = box(10, 20, 120, 36);
    struct Probe {
        int x, y;
        bool hit;
    } probes[] = {{10, 20, true},  {130, 56, true},  {130, 20, true}, {10, 56, true}, {70, 38, true},
                  {9, 20, false},  {131, 56, false}, {130, 57, false}, {10, 19, false}};
    for (const auto& p : probes) {
        EXPECT_EQ(w->contains(p.x, p.y), p.hit) << p.x << "," << p.y;
        EXPECT_EQ(w->hit_test(p.x, p.y) == w, p.hit) << p.x << "," << p.y;
    }
}

// Here x + width would pass INT_MAX (INT_MAX - 5 + 100), yet INT_MAX must still count as inside.
// For `wide`, INT_MIN + INT_MAX is -1, so -1 is its last covered coordinate and 0 lies outside.
TEST(WidgetHitTest, ContainsDoesNotOverflowAtTheIntRange) {
    auto w = box(INT_MAX - 5, INT_MAX - 5, 100, 100);
    EXPECT_TRUE(w->contains(INT_MAX, INT_MAX));
    EXPECT_FALSE(w->contains(INT_MAX - 6, INT_MAX));
    auto n = box(INT_MIN, 0, -1, INT_MAX);
    EXPECT_FALSE(n->contains(INT_MIN, 0));  // negative width: nothing inside
    auto wide = box(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_TRUE(wide->contains(-1, -1));
    EXPECT_FALSE(wide->contains(0, 0));
}

// The point (60,60) lies in root, first, grandchild and second, and the later sibling wins over
// the deeper grandchild of the earlier one. Once second moves to 200..300, the grandchild is the
// deepest widget under (65,65) and is returned. The point (301,0) is one past root's right edge.
TEST(WidgetHitTest, DeepestLastAddedChildWins) {
    auto root = box(0, 0, 300, 300);
    auto first = box(10, 10, 100, 100);
    auto second = box(50, 50, 100, 100);
    auto grandchild = box(60, 60, 10, 10);
    root->add_child(first);
    root->add_child(second);
    first->add_child(grandchild);  // under `second` where they overlap

    EXPECT_EQ(root->hit_test(60, 60), second);  // overlap: the later sibling
    EXPECT_EQ(root->hit_test(20, 20), first);
    EXPECT_EQ(root->hit_test(200, 200), root);
    EXPECT_EQ(root->hit_test(301, 0), nullptr);
    second->set_position(200, 200);
    EXPECT_EQ(root->hit_test(65, 65), grandchild);
}

// A child is reached only through a parent that contains the point. (110,110) lies inside
// straddling (80..130) but outside root (0..100), so nothing is hit.
TEST(WidgetHitTest, ChildOutsideItsParentIsNeverHit) {
    auto root = box(0, 0, 100, 100);
    auto outside = box(150, 0, 50, 50);
    auto straddling = box(80, 80, 50, 50);
    root->add_child(outside);
    root->add_child(straddling);
    EXPECT_EQ(root->hit_test(160, 10), nullptr);
    EXPECT_EQ(root->hit_test(90, 90), straddling);
    EXPECT_EQ(root->hit_test(110, 110), nullptr);
}

// add_child does not check for duplicates: the same child appears at both indices and still
// reports root as its parent.
TEST(WidgetTree, AddingTwiceListsTwiceAndSetsTheParent) {
    auto root = box(0, 0, 100, 100);
    auto child = box(10, 10, 10, 10);
    root->add_child(child);
    root->add_child(child);
    ASSERT_EQ(root->children().size(), 2u);
    EXPECT_EQ(root->children()[0], child);
    EXPECT_EQ(root->children()[1], child);
    EXPECT_EQ(child->parent(), root);
    EXPECT_EQ(root->hit_test(15, 15), child);
    EXPECT_EQ(root->parent(), nullptr);
}

// The parent owns its children through shared_ptr and is held by them only weakly. When root
// leaves the scope, the child owned only by root is freed. The child kept alive outside then sees
// a null parent.
TEST(WidgetTree, ParentIsWeakAndChildrenAreOwned) {
    std::weak_ptr<Widget> watched_child;
    auto child = box(0, 0, 1, 1);
    {
        auto root = box(0, 0, 10, 10);
        auto owned = box(0, 0, 1, 1);
        watched_child = owned;
        root->add_child(owned);
        root->add_child(child);
    }
    EXPECT_TRUE(watched_child.expired());  // released with its root
    EXPECT_EQ(child->parent(), nullptr);   // the parent is gone
}

// set_hovered calls the handler only when the state changes, so the repeated true and false calls
// add nothing.
TEST(WidgetHover, HandlerRunsOncePerChange) {
    auto w = box(0, 0, 10, 10);
    std::vector<bool> calls;
    w->set_on_hover([&](bool h) { calls.push_back(h); });
    w->set_hovered(true);
    w->set_hovered(true);
    w->set_hovered(false);
    w->set_hovered(false);
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(w->is_hovered());
}

// Firing an empty slot does nothing. Once a handler is set, it receives its arguments unchanged:
// the lone 0xD83D reaches the char handler as 55357, and the drop handler gets the whole list, so
// at(1) is "b".
TEST(WidgetHandlers, FireCallsTheSlotOrNothing) {
    auto w = box(0, 0, 10, 10);
    std::vector<std::string> log;
    w->fire_click();  // empty slots: nothing happens
    w->fire_mouse_move(1, 2);
    w->fire_drop_files({"a"});
    w->set_on_click([&] { log.push_back("click"); });
    w->set_on_mouse_move([&](int x, int y) { log.push_back("move " + std::to_string(x) + "," + std::to_string(y)); });
    w->set_on_mouse_down([&](int x, int y) { log.push_back("down " + std::to_string(x) + "," + std::to_string(y)); });
    w->set_on_mouse_up([&](int x, int y) { log.push_back("up " + std::to_string(x) + "," + std::to_string(y)); });
    w->set_on_key_down([&](int vk) { log.push_back("key " + std::to_string(vk)); });
    w->set_on_char([&](unsigned ch) { log.push_back("char " + std::to_string(ch)); });
    w->set_on_drop_files([&](std::vector<std::string> p) { log.push_back("drop " + p.at(1)); });
    w->fire_click();
    w->fire_mouse_move(1, 2);
    w->fire_mouse_down(3, 4);
    w->fire_mouse_up(5, 6);
    w->fire_key_down(0x41);
    w->fire_char(0xD83Du);
    w->fire_drop_files({"a", "b"});
    EXPECT_EQ(log, (std::vector<std::string>{"click", "move 1,2", "down 3,4", "up 5,6", "key 65", "char 55357",
                                             "drop b"}));
}

// fire_click must keep the running handler alive while it runs. This handler replaces the slot
// through set_on_click and then still uses its captured state. The second click reaches the new
// handler, giving 1 and then 2.
TEST(WidgetHandlers, HandlerMayReplaceItselfWhileRunning) {
    // The old handler's captured state must survive its own replacement
    // (AddressSanitizer reports a use after free otherwise).
    auto w = box(0, 0, 10, 10);
    auto state = std::make_shared<std::vector<int>>();
    std::vector<int> seen;
    w->set_on_click([w = w.get(), state, &seen] {
        w->set_on_click([&seen] { seen.push_back(2); });
        state->push_back(1);  // touches the capture after the slot was replaced
        seen.push_back(1);
    });
    w->fire_click();
    w->fire_click();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

// Ids are "ov-" followed by a counter. b follows a by exactly one because no other widget is
// created between them.
TEST(WidgetIds, EachWidgetTakesTheNextCounterValue) {
    auto a = std::make_shared<Box>();
    auto b = std::make_shared<Box>();
    ASSERT_EQ(a->id().rfind("ov-", 0), 0u);
    ASSERT_EQ(b->id().rfind("ov-", 0), 0u);
    EXPECT_EQ(std::stoull(b->id().substr(3)), std::stoull(a->id().substr(3)) + 1);
    b->set_id("same");
    a->set_id("same");  // no uniqueness test
    EXPECT_EQ(a->id(), b->id());
}

TEST(WidgetDefaults, GeometryFlagsAndStyle) {
    auto w = std::make_shared<Box>();
    EXPECT_EQ(w->x(), 0);
    EXPECT_EQ(w->width(), 120);
    EXPECT_EQ(w->height(), 36);
    EXPECT_FALSE(w->is_focusable());
    EXPECT_FALSE(w->is_focused());
    const Style& s = w->style();
    EXPECT_EQ(s.background.r, 45);
    EXPECT_EQ(s.surface.g, 48);
    EXPECT_EQ(s.border_radius, 12);
    EXPECT_EQ(s.padding, 10);
    EXPECT_TRUE(s.use_surface);
    EXPECT_EQ(s.font_family, "Segoe UI");
    EXPECT_EQ(s.font_size, 16);
    // set_size stores negative sizes as given; as the negative-width case above shows, contains
    // then finds no point inside.
    w->set_size(-5, -7);  // never clamped
    EXPECT_EQ(w->width(), -5);
    EXPECT_EQ(w->height(), -7);
}

TEST(StylePresets, DarkAndLightDifferOnlyInColours) {
    const Style d = orvalume::widgets::dark_style();
    const Style l = orvalume::widgets::light_style();
    EXPECT_EQ((std::vector<int>{d.background.r, d.background.g, d.background.b}), (std::vector<int>{40, 44, 52}));
    EXPECT_EQ((std::vector<int>{d.surface.r, d.surface.g, d.surface.b}), (std::vector<int>{58, 62, 72}));
    EXPECT_EQ((std::vector<int>{l.text_color.r, l.text_color.g, l.text_color.b}), (std::vector<int>{24, 26, 31}));
    EXPECT_EQ((std::vector<int>{l.border_color.r, l.border_color.g, l.border_color.b}),
              (std::vector<int>{200, 204, 214}));
    // Apart from the colours checked above, both presets share the same radius, border, padding,
    // margin, surface flag and font size.
    for (const Style& s : {d, l}) {
        EXPECT_EQ(s.border_radius, 12);
        EXPECT_EQ(s.border_width, 1);
        EXPECT_EQ(s.padding, 10);
        EXPECT_EQ(s.margin, 0);
        EXPECT_TRUE(s.use_surface);
        EXPECT_EQ(s.font_size, 16);
    }
}

TEST(StylePresets, ApplyToReplacesTheWholeRecord) {
    auto w = std::make_shared<Box>();
    w->style().padding = 99;
    w->style().use_surface = false;
    Style theme = orvalume::widgets::light_style();
    theme.font_family = "DejaVu Sans";
    // apply_to copies the whole Style over the widget's own. The padding of 99 and the cleared
    // use_surface give way to the theme's 10 and true, and the changed font family comes across as
    // well.
    theme.apply_to(w);
    EXPECT_EQ(w->style().padding, 10);
    EXPECT_TRUE(w->style().use_surface);
    EXPECT_EQ(w->style().font_family, "DejaVu Sans");
    EXPECT_EQ(w->style().background.r, 245);
    // A null widget is accepted and ignored.
    theme.apply_to(nullptr);  // nothing to do
}

}  // namespace
