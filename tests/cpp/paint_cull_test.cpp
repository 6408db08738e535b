// paint_cull_test.cpp — the paint walk leaves out widgets whose own painting
// cannot reach what the window shows (outside the renderer's area, or clipped
// away by a scroll view), still visits their children, and keeps painting
// whatever may draw anywhere.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "widgets/button.h"
#include "widgets/container.h"
#include "widgets/label.h"
#include "widgets/scroll_view.h"
#include "widgets/slider.h"
#include "widgets/tabs.h"
#include "widgets/widget_tree.h"
#include "widgets_test_window.h"

namespace {

using namespace orvalume::widgets;
using orvalume::graphics::Renderer;

constexpr int kWidth = 200, kHeight = 150;  // outer size; the client area is smaller

// A widget of class Base that counts its paints.
template <typename Base>
struct Counted : Base {
    template <typename... Args>
    explicit Counted(Args&&... args) : Base(std::forward<Args>(args)...) {}
    void paint_self(Renderer& r) override {
        ++paints;
        Base::paint_self(r);
    }
    int paints = 0;
};

class PaintCull : public testing::Test {
protected:
    PaintCull() : window_(kWidth, kHeight) {}
    Renderer& begin() {
        window_.begin(widgets_test::clear_c);
        return window_.renderer();
    }
    widgets_test::TestWindow window_;
};

TEST_F(PaintCull, WidgetsOutsideTheWindowAreLeftOutByWhereTheirPaintingReaches) {
    Renderer& r = begin();
    const int w = r.width(), h = r.height();  // the client area
    struct Case {
        const char* where;
        int x, y;
        bool label_painted;  // a line of text that runs on to the right
        bool box_painted;    // a fill inside its box
    };
    const Case cases[] = {
        {"inside", 10, 10, true, true},
        {"across the right edge", w - 10, 10, true, true},
        {"across the bottom edge", 10, h - 10, true, true},
        {"near the left edge", -120, 10, true, true},  // within a pen's and a text's reach
        {"far right", w + 2000, 10, false, false},
        {"far below", 10, h + 2000, false, false},
        {"far above", 10, -2000, false, false},
        {"far left", -2000, 10, true, false},  // its text may run into the window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        auto root = std::make_shared<Container>();
        root->set_bounds(0, 0, w, h);
        auto label = std::make_shared<Counted<Label>>("text");
        auto box = std::make_shared<Counted<Container>>();
        label->set_bounds(c.x, c.y, 100, 20);
        box->set_bounds(c.x, c.y, 100, 20);
        // A child of the box lies inside the window wherever the box is.
        auto inner = std::make_shared<Counted<Container>>();
        inner->set_bounds(20, 20, 30, 30);
        root->add_child(label);
        root->add_child(box);
        box->add_child(inner);
        paint_tree(*root, r);
        EXPECT_EQ(label->paints, c.label_painted ? 1 : 0);
        EXPECT_EQ(box->paints, c.box_painted ? 1 : 0);
        EXPECT_EQ(inner->paints, 1) << "children are visited whatever their parent";
    }
}

// Painting that reaches out of a box too low for it still counts: a flat
// button's caption and a flat slider's knob hang into the window from above
// it, and both are painted.
TEST_F(PaintCull, WhatHangsOutOfALowBoxIntoTheWindowIsPainted) {
    auto root = std::make_shared<Container>();
    auto button = std::make_shared<Counted<Button>>("caption");
    auto slider = std::make_shared<Counted<Slider>>(0.0, 1.0, 0.5);
    button->set_bounds(10, -30, 100, 0);  // caption from y -18 down, past 0
    slider->set_bounds(10, -6, 100, 0);   // knob of radius 8 around y -6
    root->add_child(button);
    root->add_child(slider);
    Renderer& r = begin();
    root->set_bounds(0, 0, r.width(), r.height());
    paint_tree(*root, r);
    EXPECT_EQ(button->paints, 1);
    EXPECT_EQ(slider->paints, 1);
}

// Painting shifted by the renderer's origin: what lies outside the window
// after the shift is left out.
TEST_F(PaintCull, TheRenderersOriginCounts) {
    auto root = std::make_shared<Counted<Container>>();
    root->set_bounds(0, 0, 100, 100);
    Renderer& r = begin();
    r.push_offset(1000, 0);
    paint_tree(*root, r);
    r.pop_offset();
    EXPECT_EQ(root->paints, 0);
    r.push_offset(-50, -50);
    paint_tree(*root, r);
    r.pop_offset();
    EXPECT_EQ(root->paints, 1);
}

// Below a scroll view only what its box shows is painted: the children
// scrolled out of it are left out, also those inside the window.
TEST_F(PaintCull, ChildrenScrolledOutOfAViewAreLeftOut) {
    auto root = std::make_shared<Container>();
    root->set_bounds(0, 0, kWidth, kHeight);
    auto view = std::make_shared<ScrollView>();
    view->set_bounds(0, 0, kWidth, 60);
    root->add_child(view);
    std::shared_ptr<Counted<Container>> rows[10];
    for (int i = 0; i < 10; ++i) {
        rows[i] = std::make_shared<Counted<Container>>();
        rows[i]->set_bounds(0, i * 100, 50, 30);
        view->add_child(rows[i]);
    }
    view->set_scroll_y(300);  // row 3 shows at 0..30; rows 2 and 4 lie beyond the view
    paint_tree(*root, begin());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(rows[i]->paints, i == 3 ? 1 : 0) << "row " << i;
}

// A widget whose painting does more than draw (Tabs places its page when it
// paints) or that may draw anywhere is painted wherever it is.
TEST_F(PaintCull, WidgetsThatMayDrawAnywhereArePaintedWhereverTheyAre) {
    auto root = std::make_shared<Container>();
    root->set_bounds(0, 0, kWidth, kHeight);
    auto tabs = std::make_shared<Tabs>();
    auto page = tabs->tab("one");
    tabs->set_bounds(5000, 5000, 300, 200);
    root->add_child(tabs);
    paint_tree(*root, begin());
    EXPECT_GE(page->x(), 5000) << "the page was placed by the Tabs' paint";
}

}  // namespace
