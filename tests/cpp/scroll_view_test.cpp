// scroll_view_test.cpp — extents and offset limits, the shifted hit test,
// and the shifted, clipped painting of the children with the scroll bars
// (pixels through the real renderer on the headless backend).
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "core/app.h"
#include "widgets/scroll_view.h"
#include "widgets_test_window.h"

namespace {

using namespace orvalume::widgets;
using orvalume::graphics::Color;
using widgets_test::same_rgb;

// A plain box: fill only, square corners, no border.
struct Box : Widget {
    Box(int x, int y, int w, int h, Color fill = {}) {
        set_bounds(x, y, w, h);
        style().background = fill;
        style().border_radius = 0;
        style().border_width = 0;
    }
};

std::shared_ptr<ScrollView> view_at(int x, int y, int w, int h) {
    auto v = std::make_shared<ScrollView>();
    v->set_bounds(x, y, w, h);
    return v;
}

TEST(ScrollViewExtent, ConstructorDefaults) {
    ScrollView v;
    EXPECT_EQ(v.width(), 520);
    EXPECT_EQ(v.height(), 240);
    EXPECT_EQ(v.style().padding, 12);
    EXPECT_EQ(v.style().border_radius, 12);
    EXPECT_EQ(v.style().border_width, 1);
    EXPECT_FALSE(v.style().use_surface);
    EXPECT_FALSE(v.is_focusable());
    EXPECT_EQ(v.scroll_x(), 0);
    EXPECT_EQ(v.scroll_y(), 0);
}

TEST(ScrollViewExtent, OffsetsAreLimitedToTheExtent) {
    auto v = view_at(100, 100, 520, 240);
    // Without children both extents are 0 and nothing scrolls.
    v->set_scroll_y(50);
    v->scroll_by_x(50);
    EXPECT_EQ(v->content_width(), 0);
    EXPECT_EQ(v->content_height(), 0);
    EXPECT_EQ(v->scroll_x(), 0);
    EXPECT_EQ(v->scroll_y(), 0);

    v->add_child(std::make_shared<Box>(100, 100, 700, 600));
    EXPECT_EQ(v->content_height(), 600);
    EXPECT_EQ(v->max_scroll_y(), 360);
    EXPECT_EQ(v->max_scroll_x(), 180);
    struct Case {
        int value, stored;
    } cases[] = {{1000, 360}, {-5, 0}, {200, 200}, {INT_MAX, 360}, {INT_MIN, 0}};
    for (auto c : cases) {
        v->set_scroll_y(c.value);
        EXPECT_EQ(v->scroll_y(), c.stored) << c.value;
    }
    v->set_scroll_y(100);
    v->scroll_by(50);  // vertical
    EXPECT_EQ(v->scroll_y(), 150);
    EXPECT_EQ(v->scroll_x(), 0);
    v->scroll_by_x(30);  // horizontal
    EXPECT_EQ(v->scroll_x(), 30);
    EXPECT_EQ(v->scroll_y(), 150);
    // Steps that would overflow an int saturate into the limits.
    v->scroll_by(INT_MAX);
    v->scroll_by(INT_MAX);
    EXPECT_EQ(v->scroll_y(), 360);
    v->scroll_by(INT_MIN);
    EXPECT_EQ(v->scroll_y(), 0);
    v->scroll_by_x(-36);
    EXPECT_EQ(v->scroll_x(), 0);
}

TEST(ScrollViewExtent, ChildrenCountOnlyPastTheViewsTopLeft) {
    auto v = view_at(100, 100, 520, 240);
    v->add_child(std::make_shared<Box>(0, 0, 120, 36));
    EXPECT_EQ(v->content_width(), 20);
    EXPECT_EQ(v->content_height(), 0);
    v->add_child(std::make_shared<Box>(300, 50, 100, 400));
    EXPECT_EQ(v->content_width(), 300);  // the largest right edge 400, less x 100
    EXPECT_EQ(v->content_height(), 350);
}

TEST(ScrollViewExtent, ExtremeGeometrySaturates) {
    auto v = view_at(-100, 0, INT_MIN, INT_MIN);
    v->add_child(std::make_shared<Box>(INT_MAX, INT_MAX, INT_MAX, INT_MAX));
    EXPECT_EQ(v->content_width(), INT_MAX);
    EXPECT_EQ(v->max_scroll_x(), INT_MAX);
    v->set_scroll_x(INT_MAX);
    v->scroll_by_x(INT_MAX);
    EXPECT_EQ(v->scroll_x(), INT_MAX);
}

TEST(ScrollViewExtent, LaterGeometryChangesWaitForTheNextScrollOperation) {
    auto v = view_at(0, 0, 200, 100);
    auto tall = std::make_shared<Box>(0, 0, 100, 500);
    v->add_child(tall);
    v->set_scroll_y(400);
    tall->set_size(100, 150);  // the extent shrinks; the offset stays
    EXPECT_EQ(v->scroll_y(), 400);
    v->add_child(std::make_shared<Box>(0, 0, 10, 10));  // add_child limits again
    EXPECT_EQ(v->scroll_y(), 50);
}

TEST(ScrollViewHitTest, ChildrenAreHitThroughTheOffsets) {
    auto v = view_at(100, 100, 520, 240);
    auto content = std::make_shared<Box>(100, 100, 520, 600);
    auto deep = std::make_shared<Box>(140, 500, 40, 20);  // covers window y 500..520 unscrolled
    v->add_child(content);
    v->add_child(deep);

    EXPECT_EQ(v->hit_test(150, 150), content);
    EXPECT_EQ(v->hit_test(150, 510), nullptr);  // outside the view: the outer test is unshifted
    v->set_scroll_y(360);
    EXPECT_EQ(v->hit_test(150, 150), deep);  // tested at (150, 510)
    EXPECT_EQ(v->hit_test(150, 170), content);
    EXPECT_EQ(v->hit_test(620, 340), content);  // the view's corner, edges included
    EXPECT_EQ(v->hit_test(621, 340), nullptr);

    auto empty = view_at(0, 0, 50, 50);
    EXPECT_EQ(empty->hit_test(10, 10), empty);
}

TEST(ScrollViewWheel, TheAppsWheelRoutingScrollsTheView) {
    orvalume::core::App app;
    auto v = view_at(0, 0, 200, 100);
    app.add_widget(v, nullptr);
    app.add_widget(std::make_shared<Box>(0, 0, 200, 500), v);
    app.on_mouse_wheel(50, 50, -240, 0);  // over the child: towards the end
    EXPECT_EQ(v->scroll_y(), 72);
    app.on_mouse_wheel(50, 50, 120, 0);
    EXPECT_EQ(v->scroll_y(), 36);
    app.on_mouse_wheel(50, 50, 1200, 0);
    EXPECT_EQ(v->scroll_y(), 0);
    EXPECT_EQ(v->scroll_x(), 0);
}

class ScrollViewPaint : public testing::Test {
protected:
    static constexpr Color clear_c{1, 2, 3, 255};
    static constexpr Color view_c{200, 30, 40, 255};
    static constexpr Color thumb_c{250, 250, 20, 255};
    static constexpr Color child_c{20, 90, 250, 255};
    static constexpr Color track_c{0, 0, 0, 40};

    widgets_test::TestWindow window{720, 420};
    void SetUp() override { window.begin(clear_c); }
    Color at(int x, int y) const { return window.pixel(x, y); }

    std::shared_ptr<ScrollView> styled_view(int x, int y, int w, int h) {
        auto v = view_at(x, y, w, h);
        v->style().background = view_c;
        v->style().border_color = thumb_c;
        v->style().border_radius = 0;
        v->style().border_width = 0;
        return v;
    }
    void paint(ScrollView& v) {
        v.paint(window.renderer());
        EXPECT_EQ(window.renderer().origin_x(), 0);
        EXPECT_EQ(window.renderer().origin_y(), 0);
        EXPECT_EQ(window.renderer().clip_depth(), 0);
    }
};

TEST_F(ScrollViewPaint, ChildrenAreShiftedAndClippedToTheBox) {
    auto v = styled_view(100, 100, 300, 200);  // y 100..299
    v->add_child(std::make_shared<Box>(120, 300, 200, 100, child_c));  // just below the box
    paint(*v);
    EXPECT_PRED2(same_rgb, at(150, 298), view_c);
    EXPECT_PRED2(same_rgb, at(150, 300), clear_c);  // clipped, not painted below the view

    v->set_scroll_y(50);  // child now at window y 250..349
    paint(*v);
    EXPECT_PRED2(same_rgb, at(150, 249), view_c);
    EXPECT_PRED2(same_rgb, at(150, 250), child_c);
    EXPECT_PRED2(same_rgb, at(150, 299), child_c);
    EXPECT_PRED2(same_rgb, at(150, 300), clear_c);
    EXPECT_PRED2(same_rgb, at(119, 260), view_c);
    EXPECT_PRED2(same_rgb, at(120, 260), child_c);  // no horizontal shift
}

TEST_F(ScrollViewPaint, VerticalBarThumbFollowsTheOffset) {
    // The view at (100, 100), 240 high, content 600: track x 612..615, y
    // 106..333; thumb max(20, trunc(240 / 600 * 228)) = 91 long.
    auto v = styled_view(100, 100, 520, 240);
    v->add_child(std::make_shared<Box>(100, 100, 100, 600, child_c));
    struct Case {
        int scroll, thumb_top;  // 106 + (228 - 91) * scroll / 360
    } cases[] = {{0, 106}, {180, 174}, {360, 243}};
    for (auto c : cases) {
        window.renderer().clear(clear_c);
        v->set_scroll_y(c.scroll);
        paint(*v);
        const int bx = 613;
        EXPECT_PRED2(same_rgb, at(bx, c.thumb_top + 1), thumb_c) << c.scroll;
        EXPECT_PRED2(same_rgb, at(bx, c.thumb_top + 89), thumb_c) << c.scroll;
        if (c.thumb_top > 106) {
            EXPECT_PRED2(same_rgb, at(bx, c.thumb_top - 2), track_c) << c.scroll;
        }
        if (c.thumb_top + 91 < 333) {
            EXPECT_PRED2(same_rgb, at(bx, c.thumb_top + 92), track_c) << c.scroll;
        }
        EXPECT_PRED2(same_rgb, at(bx, 104), view_c) << c.scroll;  // above the track
        EXPECT_PRED2(same_rgb, at(611, 200), view_c) << c.scroll;  // left of the bar
        EXPECT_PRED2(same_rgb, at(616, 200), view_c) << c.scroll;  // the bar is 4 wide
        EXPECT_PRED2(same_rgb, at(300, 335), view_c) << c.scroll;  // no horizontal bar
    }
}

TEST_F(ScrollViewPaint, HorizontalBarAcrossTheBottom) {
    // 200 x 100 view at (20, 20), content 400 wide: track x 26..213, y 112..115;
    // thumb max(20, trunc(200 / 400 * 188)) = 94, at 26 + 94 * 100 / 200 = 73.
    auto v = styled_view(20, 20, 200, 100);
    v->add_child(std::make_shared<Box>(20, 20, 400, 50, child_c));
    v->set_scroll_x(100);
    paint(*v);
    EXPECT_PRED2(same_rgb, at(60, 113), track_c);
    EXPECT_PRED2(same_rgb, at(75, 113), thumb_c);
    EXPECT_PRED2(same_rgb, at(165, 113), thumb_c);
    EXPECT_PRED2(same_rgb, at(170, 113), track_c);
    EXPECT_PRED2(same_rgb, at(75, 117), view_c);
    EXPECT_PRED2(same_rgb, at(217, 90), view_c);  // no vertical bar (the child is 50 high)
    EXPECT_PRED2(same_rgb, at(100, 60), child_c);
}

TEST_F(ScrollViewPaint, NoChildrenNoBars) {
    auto v = styled_view(10, 10, 200, 100);
    paint(*v);
    for (auto [x, y] : {std::pair{203, 50}, {100, 103}, {16, 16}}) EXPECT_PRED2(same_rgb, at(x, y), view_c);
}

}  // namespace
