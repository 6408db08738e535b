// widgets_controls.cpp — behaviour of the simple controls: radio exclusion
// and its callback order, slider values from the pointer and clamping,
// progress clamping, checkbox notification, constructor values, and values
// (NaN, infinities, the int range) that must not reach undefined behaviour.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "widgets/button.h"
#include "widgets/checkbox.h"
#include "widgets/container.h"
#include "widgets/label.h"
#include "widgets/progress_bar.h"
#include "widgets/radio_button.h"
#include "widgets/slider.h"

namespace {

using namespace orvalume::widgets;
constexpr double nan_v = std::numeric_limits<double>::quiet_NaN();
constexpr double inf_v = std::numeric_limits<double>::infinity();

// ---- radio buttons ----

struct RadioGroup : testing::Test {
    // Each test gets a fresh fixture, so `parent` and `log` start empty; every radio button added
    // without `under` becomes a sibling of the others under this one container.
    std::shared_ptr<Container> parent = std::make_shared<Container>();
    std::vector<std::string> log;

    std::shared_ptr<RadioButton> add(const std::string& name, const std::string& group, bool checked,
                                     std::shared_ptr<Widget> under = nullptr) {
        auto r = std::make_shared<RadioButton>(name, group, checked);
        // Capturing `this` lets every button append to the same log, so the log records the order
        // of notifications across buttons, e.g. "a-" then "c+".
        r->set_on_change([this, name](bool on) { log.push_back(name + (on ? "+" : "-")); });
        (under ? under : parent)->add_child(r);
        return r;
    }
};

// With a checked and b, c unchecked, clicking c tells a first ("a-") and c last ("c+"); b was
// already unchecked, so it gets no call.
TEST_F(RadioGroup, ClickUnchecksSiblingsFirstThenChecksItself) {
    auto a = add("a", "g", true);
    auto b = add("b", "g", false);
    auto c = add("c", "g", false);
    c->fire_click();
    EXPECT_EQ(log, (std::vector<std::string>{"a-", "c+"}));
    EXPECT_FALSE(a->checked());
    EXPECT_FALSE(b->checked());
    EXPECT_TRUE(c->checked());
    log.clear();
    c->fire_click();  // already checked: nobody is told anything
    EXPECT_TRUE(log.empty());
}

// Only same-group buttons under the same parent are unchecked: "G" is a different group from "g",
// and `cousin` sits under another container.
TEST_F(RadioGroup, ExclusionCoversOnlySameGroupSiblings) {
    auto a = add("a", "g", true);
    auto other_group = add("x", "G", true);  // byte comparison: "G" differs
    auto elsewhere = std::make_shared<Container>();
    parent->add_child(elsewhere);
    auto cousin = add("cousin", "g", true, elsewhere);
    auto b = add("b", "g", false);
    b->select();
    EXPECT_EQ(log, (std::vector<std::string>{"a-", "b+"}));
    EXPECT_TRUE(other_group->checked());
    EXPECT_TRUE(cousin->checked());
}

// The constructor lets two buttons in one group both be checked, and `set_checked` leaves siblings
// alone and notifies only when the state changes.
TEST_F(RadioGroup, ConstructorAndSetCheckedUncheckNobody) {
    auto a = add("a", "g", true);
    auto b = add("b", "g", true);
    EXPECT_TRUE(a->checked());
    EXPECT_TRUE(b->checked());
    b->set_checked(true);  // no change: no call
    a->set_checked(false);
    a->set_checked(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a-", "a+"}));
    EXPECT_TRUE(b->checked());
    log.clear();
    b->fire_click();
    // b is already checked, so clicking it still unchecks a ("a-") but sends b no "b+".
    EXPECT_EQ(log, (std::vector<std::string>{"a-"}));
}

TEST_F(RadioGroup, CallbackAddingSiblingsDoesNotDisturbTheWalk) {
    auto a = add("a", "g", true);
    auto b = add("b", "g", true);
    auto c = add("c", "g", false);
    std::shared_ptr<RadioButton> late;
    // This replaces a's logging callback; while the sibling walk runs, it grows the parent's child
    // list by 65 entries.
    a->set_on_change([&](bool) {
        for (int i = 0; i < 64; ++i) parent->add_child(std::make_shared<Label>("filler"));
        late = std::make_shared<RadioButton>("late", "g", true);
        parent->add_child(late);
    });
    c->fire_click();
    EXPECT_FALSE(a->checked());
    EXPECT_FALSE(b->checked());
    EXPECT_TRUE(c->checked());
    // `late` joins the group in the middle of the walk, so it is never visited and stays checked.
    EXPECT_TRUE(late->checked());  // not among the siblings when the walk began
}

TEST_F(RadioGroup, WithoutParentSelectOnlyChecksItself) {
    auto lone = std::make_shared<RadioButton>("lone", "g", false);
    int calls = 0;
    // A check adds 1 and an uncheck adds 100, so any unchecking would push the count past 1.
    lone->set_on_change([&](bool on) { calls += on ? 1 : 100; });
    lone->fire_click();
    EXPECT_TRUE(lone->checked());
    EXPECT_EQ(calls, 1);
}

TEST_F(RadioGroup, HandlerSetLaterReplacesSelection) {
    auto a = add("a", "g", true);
    auto b = add("b", "g", false);
    // An explicit click handler takes the place of the built-in selection, so the click changes
    // neither button.
    b->set_on_click([] {});
    b->fire_click();
    EXPECT_TRUE(a->checked());
    EXPECT_FALSE(b->checked());
}

// ---- slider ----

struct SliderCase {
    // Slider bounds, the widget's x and width, the pointer's x on press, and the value expected
    // afterwards.
    double min, max;
    int x, width, pointer;
    double expected;
};

// The track starts at x + 10 and is `track_width()` wide, t = (pointer − x − 10) / track clamped
// to [0, 1], and value = min + t·(max − min); e.g. (160 − 10) / 300 = 0.5 gives 50.
TEST(SliderPointer, ValueFollowsThePointerAlongTheTrack) {
    const SliderCase cases[] = {
        {0, 100, 0, 320, 160, 50},     // t = 150 / 300
        {0, 100, 0, 320, 5, 0},        // left of the track
        {0, 100, 0, 320, 400, 100},    // beyond the track while dragging
        {0, 100, 100, 320, 260, 50},   // relative to the widget's x: 150 / 300
        {-1, 1, 0, 220, 110, 0},       // t = 100 / 200
        {0, 100, 0, 20, 11, 100},      // width 20: track 1, t = 1
        {0, 100, 0, 5, 10, 0},         // narrower: track 1, t = 0
        {10, 0, 0, 320, 160, 0},       // min above max: max wins
    };
    for (const auto& c : cases) {
        // The starting value differs from each expected result (the constructor keeps it
        // unclamped), so `value()` shows what the press set.
        auto s = std::make_shared<Slider>(c.min, c.max, c.min == 10 ? 5.0 : -1.0);
        s->set_bounds(c.x, 0, c.width, 36);
        s->fire_mouse_down(c.pointer, 18);
        EXPECT_DOUBLE_EQ(s->value(), c.expected) << "pointer " << c.pointer << " width " << c.width;
    }
}

TEST(SliderPointer, TrackWidthIsWidthMinusTwentyOrOne) {
    auto s = std::make_shared<Slider>(0, 1, 0);
    // The track width is width − 20 but never below 1; INT_MIN must give 1 without wrapping, and
    // INT_MAX gives INT_MAX − 20.
    const std::pair<int, int> widths[] = {{320, 300}, {21, 1}, {20, 1}, {0, 1}, {-50, 1}, {INT_MIN, 1}, {INT_MAX, INT_MAX - 20}};
    for (auto [w, tw] : widths) {
        s->set_size(w, 36);
        EXPECT_EQ(s->track_width(), tw) << w;
    }
}

TEST(SliderPointer, PressingTwiceAtOnePointNotifiesOnce) {
    auto s = std::make_shared<Slider>(0, 100, 0);
    std::vector<double> seen;
    s->set_on_change([&](double v) { seen.push_back(v); });
    // The default width is 320, so pointer 160 gives t = 0.5 and value 50; the second press yields
    // the same 50 and no call.
    s->fire_mouse_down(160, 10);
    s->fire_mouse_down(160, 10);
    EXPECT_EQ(seen, (std::vector<double>{50}));
}

TEST(SliderPointer, ExtremePointerAndPositionStayDefined) {
    auto s = std::make_shared<Slider>(0, 100, 50);
    // Pointer minus x would overflow int in both setups; the results must still clamp to min (0)
    // and then max (100).
    s->set_bounds(INT_MAX, 0, INT_MAX, 36);
    s->fire_mouse_down(INT_MIN, 0);
    EXPECT_EQ(s->value(), 0);
    s->set_bounds(INT_MIN, 0, 320, 36);
    s->fire_mouse_down(INT_MAX, 0);
    EXPECT_EQ(s->value(), 100);
}

TEST(SliderValue, SetValueClampsAndNotifiesOnlyOnChange) {
    auto s = std::make_shared<Slider>(0, 10, 5);
    std::vector<double> seen;
    s->set_on_change([&](double v) { seen.push_back(v); });
    s->set_value(5);
    s->set_value(12);
    s->set_value(12);
    s->set_value(-3);
    s->set_value(inf_v);
    s->set_value(-inf_v);
    // 5 is unchanged; 12 clamps to 10 (call); 12 again is still 10 (no call); −3 gives 0, +inf
    // gives 10, −inf gives 0.
    EXPECT_EQ(seen, (std::vector<double>{10, 0, 10, 0}));

    // With min 10 above max 0, every input ends at 0, the max.
    auto inverted = std::make_shared<Slider>(10, 0, 3);
    for (double v : {-5.0, 5.0, 50.0}) {
        inverted->set_value(v);
        EXPECT_EQ(inverted->value(), 0) << v;
    }
}

TEST(SliderValue, NaNCountsAsTheLowerBound) {
    auto s = std::make_shared<Slider>(2, 10, 5);
    s->set_value(nan_v);
    EXPECT_EQ(s->value(), 2);

    // Infinite bounds make the pointer formula NaN: it must land on min,
    // once, not notify at every press.
    auto unbounded = std::make_shared<Slider>(-inf_v, inf_v, 0);
    int calls = 0;
    unbounded->set_on_change([&](double) { ++calls; });
    unbounded->fire_mouse_down(100, 0);
    unbounded->fire_mouse_down(100, 0);
    // The value lands on the lower bound, −inf; the repeated press gives the same value, so there
    // is only one call.
    EXPECT_EQ(unbounded->value(), -inf_v);
    EXPECT_EQ(calls, 1);
}

TEST(SliderValue, ConstructorKeepsOutOfRangeValues) {
    // 7.5 lies outside [0, 1] but is kept; only the setter and the pointer clamp.
    auto s = std::make_shared<Slider>(0, 1, 7.5);
    EXPECT_EQ(s->value(), 7.5);
    EXPECT_EQ(s->width(), 320);
    EXPECT_EQ(s->height(), 36);
    EXPECT_TRUE(s->is_focusable());
    EXPECT_FALSE(s->style().use_surface);
    EXPECT_EQ(s->style().border_radius, 10);
}

TEST(SliderValue, HandlerSetLaterRemovesDragging) {
    auto s = std::make_shared<Slider>(0, 100, 0);
    // A mouse-down handler set by the user takes the place of dragging, so the press leaves the
    // value at 0.
    s->set_on_mouse_down([](int, int) {});
    s->fire_mouse_down(160, 0);
    EXPECT_EQ(s->value(), 0);
}

// ---- progress bar, checkbox ----

TEST(ProgressBarValue, SetValueClampsToTheUnitRange) {
    auto p = std::make_shared<ProgressBar>(1.5);
    EXPECT_EQ(p->value(), 1.5);  // the constructor stores it unchanged
    // The setter clamps to [0, 1], and NaN becomes 0, the lower bound.
    const std::pair<double, double> cases[] = {{1.5, 1}, {-1, 0}, {0.25, 0.25}, {nan_v, 0}, {inf_v, 1}, {-inf_v, 0}};
    for (auto [in, out] : cases) {
        p->set_value(in);
        EXPECT_EQ(p->value(), out) << in;
    }
}

TEST(CheckboxValue, SetCheckedNotifiesEveryTime) {
    auto c = std::make_shared<Checkbox>("c");
    std::vector<bool> seen;
    c->set_on_change([&](bool v) { seen.push_back(v); });
    // Unlike the radio button and the slider, the checkbox notifies on every call, even when the
    // value stays the same.
    c->set_checked(false);
    c->set_checked(true);
    c->set_checked(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(c->checked());
    // The click changes nothing: the checkbox keeps `true`.
    c->fire_click();  // no built-in toggle
    EXPECT_TRUE(c->checked());
}

TEST(ControlDefaults, SizesAndFlagsOfEachClass) {
    // One row per control class: the widget, its default size, its focus and surface flags, and
    // its text, which is also the failure tag.
    struct Expect {
        std::shared_ptr<Widget> w;
        int width, height;
        bool focusable, use_surface;
        const char* text;
    } expects[] = {
        {std::make_shared<Button>("ok"), 220, 42, false, true, "ok"},
        {std::make_shared<Label>("hi"), 220, 28, false, true, "hi"},
        {std::make_shared<Checkbox>("c"), 220, 28, false, false, "c"},
        {std::make_shared<RadioButton>("r", "g", false), 220, 28, true, false, "r"},
        {std::make_shared<Slider>(0, 1, 0), 320, 36, true, false, ""},
        {std::make_shared<ProgressBar>(0), 320, 22, false, false, ""},
    };
    // Slider and progress bar rows expect empty text, so their failures print no tag.
    for (const auto& e : expects) {
        EXPECT_EQ(e.w->width(), e.width) << e.text;
        EXPECT_EQ(e.w->height(), e.height) << e.text;
        EXPECT_EQ(e.w->is_focusable(), e.focusable) << e.text;
        EXPECT_EQ(e.w->style().use_surface, e.use_surface) << e.text;
        EXPECT_EQ(e.w->text(), e.text);
    }
}

}  // namespace
