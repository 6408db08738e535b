// widgets_paint.cpp — each control's paint through the real renderer on the
// headless backend; expected pixels follow from the paint geometry (GDI
// rectangles exclude their right and bottom edges, the corner ellipse of a
// rounded rectangle is `radius` wide, so its visible radius is half that).
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "widgets/button.h"
#include "widgets/checkbox.h"
#include "widgets/container.h"
#include "widgets/label.h"
#include "widgets/progress_bar.h"
#include "widgets/radio_button.h"
#include "widgets/slider.h"
#include "widgets_test_window.h"

namespace {

using namespace orvalume::widgets;
using orvalume::graphics::Color;
using widgets_test::border_c;
using widgets_test::clear_c;
using widgets_test::fill_c;
using widgets_test::paint_style;
using widgets_test::same_rgb;
using widgets_test::surface_c;
using widgets_test::text_c;

class WidgetPaint : public testing::Test {
protected:
    widgets_test::TestWindow window{480, 320};
    void SetUp() override { window.begin(clear_c); }
    Color at(int x, int y) const { return window.pixel(x, y); }
};

TEST_F(WidgetPaint, ButtonFillsWithSurfaceOrBackgroundAndStrokesItsBorder) {
    auto b = std::make_shared<Button>("");
    paint_style(*b);
    b->set_bounds(20, 20, 200, 40);
    b->paint(window.renderer());
    EXPECT_PRED2(same_rgb, at(120, 40), surface_c);  // use_surface is set by default
    EXPECT_PRED2(same_rgb, at(120, 20), border_c);   // top edge
    EXPECT_PRED2(same_rgb, at(20, 40), border_c);    // left edge
    EXPECT_PRED2(same_rgb, at(120, 59), border_c);   // bottom edge, inside the box
    EXPECT_PRED2(same_rgb, at(120, 60), clear_c);    // the bottom edge is exclusive
    EXPECT_PRED2(same_rgb, at(20, 20), clear_c);     // rounded corner (radius 12)

    b->style().use_surface = false;
    b->style().border_width = 0;
    b->set_position(20, 100);
    b->paint(window.renderer());
    EXPECT_PRED2(same_rgb, at(120, 120), fill_c);
    EXPECT_PRED2(same_rgb, at(120, 100), fill_c);  // no border: the edge is fill
}

TEST_F(WidgetPaint, ButtonCaptionUsesTheTextColourNearItsOrigin) {
    auto b = std::make_shared<Button>("MMMM");
    paint_style(*b);
    b->style().border_width = 0;
    b->set_bounds(20, 20, 220, 42);
    b->paint(window.renderer());
    int text_pixels = 0;
    for (int y = 20; y < 62; ++y)
        for (int x = 20; x < 240; ++x) {
            const Color c = at(x, y);
            if (!same_rgb(c, surface_c) && !same_rgb(c, clear_c)) {
                ++text_pixels;
                EXPECT_GE(x, 34) << "text starts at x + 14";
                EXPECT_GE(y, 32) << "text starts at y + 12";
            }
        }
    EXPECT_GT(text_pixels, 20);
}

TEST_F(WidgetPaint, LabelPaintsNoBoxAndNoBorder) {
    auto l = std::make_shared<Label>("");
    paint_style(*l);
    l->set_bounds(10, 10, 220, 28);
    l->paint(window.renderer());
    for (int y = 8; y < 42; y += 3)
        for (int x = 8; x < 234; x += 5) ASSERT_PRED2(same_rgb, at(x, y), clear_c) << x << "," << y;
}

TEST_F(WidgetPaint, CheckboxDrawsTheTickOnlyWhenChecked) {
    auto c = std::make_shared<Checkbox>("");
    paint_style(*c);
    c->set_bounds(40, 40, 220, 28);  // box top: 40 + (28 - 18) / 2 = 45
    c->paint(window.renderer());
    EXPECT_PRED2(same_rgb, at(49, 54), fill_c);    // box interior
    EXPECT_PRED2(same_rgb, at(46, 56), fill_c);    // on the tick's first stroke: unchecked
    EXPECT_PRED2(same_rgb, at(49, 45), border_c);  // box top edge
    EXPECT_PRED2(same_rgb, at(58, 54), clear_c);   // the box is 18 wide

    c->set_checked(true);
    c->paint(window.renderer());
    EXPECT_PRED2(same_rgb, at(46, 56), text_c);  // (x + 6, by + 11) on (x+4,by+9)-(x+8,by+13)
    EXPECT_PRED2(same_rgb, at(51, 54), text_c);  // (x + 11, by + 9) on (x+8,by+13)-(x+14,by+5)
    EXPECT_PRED2(same_rgb, at(52, 59), fill_c);  // below the tick
}

TEST_F(WidgetPaint, RadioButtonDrawsTheDotOnlyWhenChecked) {
    auto r = std::make_shared<RadioButton>("", "g", false);
    paint_style(*r);
    r->set_bounds(100, 100, 220, 28);  // centre (108, 100 + 6 + 8 = 114)
    r->paint(window.renderer());
    EXPECT_PRED2(same_rgb, at(108, 114), fill_c);
    EXPECT_PRED2(same_rgb, at(108, 106), border_c);  // top of the 8-pixel circle
    EXPECT_PRED2(same_rgb, at(108, 103), clear_c);

    r->set_checked(true);
    r->paint(window.renderer());
    EXPECT_PRED2(same_rgb, at(108, 114), text_c);
    EXPECT_PRED2(same_rgb, at(111, 114), text_c);  // inside the 5-pixel dot
    EXPECT_PRED2(same_rgb, at(114, 114), fill_c);  // ring between dot and border
}

TEST_F(WidgetPaint, SliderKnobSitsAtTheClampedPosition) {
    struct Case {
        double min, max, value;
        int knob_x;  // x + 10 + t * 300
    } cases[] = {
        {0, 100, 50, 180},
        {0, 100, 150, 330},  // constructed out of range: painted clamped
        {0, 100, -20, 30},
        {5, 5, 5, 30},  // equal bounds: t = 0
        {0, 100, std::numeric_limits<double>::quiet_NaN(), 30},
        {0, std::numeric_limits<double>::infinity(), 1e300, 30},  // inf / inf
        {-1e308, 1e308, 1e308, 30},  // inf / inf is NaN: the lower bound
    };
    for (const auto& c : cases) {
        window.renderer().clear(clear_c);
        auto s = std::make_shared<Slider>(c.min, c.max, c.value);
        paint_style(*s);
        s->style().border_width = 0;
        s->set_bounds(20, 40, 320, 36);  // knob centre y = 58; track y 55..60
        s->paint(window.renderer());
        EXPECT_PRED2(same_rgb, at(c.knob_x, 58), text_c) << c.value;
        EXPECT_PRED2(same_rgb, at(c.knob_x, 51), text_c) << c.value;    // knob radius 8
        EXPECT_PRED2(same_rgb, at(c.knob_x, 48), fill_c) << c.value;    // above the knob
        const int away = c.knob_x == 30 ? 300 : 40;
        EXPECT_PRED2(same_rgb, at(away, 58), (Color{0, 0, 0, 60})) << c.value;  // track, opaque
        EXPECT_PRED2(same_rgb, at(away, 53), fill_c) << c.value;                // above the track
    }
}

TEST_F(WidgetPaint, ProgressFillCoversWidthTimesValue) {
    struct Case {
        double value;
        bool via_setter;
        int fill;  // filled pixel columns from x
    } cases[] = {
        {0.5, true, 100},   {0.25, true, 50},  {1.5, false, 200}, {1.5, true, 200},
        {-1, false, 0},     {0.999, true, 199},  // truncated, not rounded
        {std::numeric_limits<double>::quiet_NaN(), false, 0},
        {std::numeric_limits<double>::infinity(), false, 200},
        {1e300, false, 200},
    };
    for (const auto& c : cases) {
        window.renderer().clear(clear_c);
        auto p = std::make_shared<ProgressBar>(c.via_setter ? 0.0 : c.value);
        if (c.via_setter) p->set_value(c.value);
        paint_style(*p);
        p->style().border_radius = 0;
        p->style().border_width = 0;
        p->set_bounds(20, 100, 200, 22);
        p->paint(window.renderer());
        if (c.fill > 0) {
            EXPECT_PRED2(same_rgb, at(20, 111), text_c) << c.value;
            EXPECT_PRED2(same_rgb, at(20 + c.fill - 1, 111), text_c) << c.value;
        }
        if (c.fill < 200) {
            // The fill's right edge is exclusive; an empty fill is checked a
            // pixel in, clear of any outline a zero-width shape may leave.
            const int first_unfilled = 20 + c.fill + (c.fill == 0 ? 1 : 0);
            EXPECT_PRED2(same_rgb, at(first_unfilled, 111), fill_c) << c.value;
        }
        EXPECT_PRED2(same_rgb, at(220, 111), clear_c) << c.value;
    }
}

TEST_F(WidgetPaint, ContainerHasSquareCornersAndNoBorder) {
    auto box = std::make_shared<Container>();
    paint_style(*box);
    box->style().border_radius = 40;
    box->style().border_width = 5;
    box->set_bounds(10, 10, 100, 60);
    auto child = std::make_shared<Label>("");
    box->add_child(child);
    box->paint(window.renderer());
    for (auto [x, y] : {std::pair{10, 10}, {109, 10}, {10, 69}, {109, 69}, {60, 10}, {60, 40}})
        EXPECT_PRED2(same_rgb, at(x, y), fill_c) << x << "," << y;
    EXPECT_PRED2(same_rgb, at(110, 40), clear_c);
    EXPECT_PRED2(same_rgb, at(60, 70), clear_c);
}

TEST_F(WidgetPaint, ChildrenPaintInOrderOverTheirParent) {
    // A plain widget: fill, border when the width is positive, children on top.
    struct Plain : Widget {};
    auto root = std::make_shared<Plain>();
    paint_style(*root);
    root->style().border_width = -3;
    root->style().border_radius = 0;
    root->set_bounds(0, 0, 200, 200);
    auto under = std::make_shared<Plain>();
    under->style() = root->style();
    under->style().background = surface_c;
    under->set_bounds(20, 20, 60, 60);
    auto over = std::make_shared<Plain>();
    over->style() = root->style();
    over->style().background = text_c;
    over->set_bounds(50, 50, 60, 60);
    root->add_child(under);
    root->add_child(over);
    root->paint(window.renderer());
    EXPECT_PRED2(same_rgb, at(100, 0), fill_c);  // negative border width: no border
    EXPECT_PRED2(same_rgb, at(30, 30), surface_c);
    EXPECT_PRED2(same_rgb, at(60, 60), text_c);  // the later child on top
    EXPECT_PRED2(same_rgb, at(150, 150), fill_c);
}

}  // namespace
