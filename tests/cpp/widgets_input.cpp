// widgets_input.cpp — a Slider driven by real input on the headless
// backend: it follows the pointer only while the left button is held, as
// GetKeyState reports it for the message being processed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "widgets/slider.h"
#include "widgets_test_window.h"

namespace {

using orvalume::widgets::Slider;

// Routes the window's mouse messages as the App does for a focusable
// widget under the pointer: a press focuses it and fires mouse-down, every
// move fires mouse-move.
class SliderInput : public testing::Test {
protected:
    widgets_test::TestWindow window{400, 100};
    std::shared_ptr<Slider> slider = std::make_shared<Slider>(0, 100, 0);
    std::vector<double> changes;

    void SetUp() override {
        wct_reset();
        slider->set_bounds(0, 0, 320, 36);  // track from x 10, 300 wide
        slider->set_on_change([this](double v) { changes.push_back(v); });
        widgets_test::message_hook() = [this](UINT msg, int x, int y) {
            if (msg == WM_LBUTTONDOWN) {
                slider->set_focused(true);
                slider->fire_mouse_down(x, y);
            } else if (msg == WM_MOUSEMOVE) {
                slider->fire_mouse_move(x, y);
            } else if (msg == WM_LBUTTONUP) {
                slider->fire_mouse_up(x, y);
            }
        };
    }
    void press(int x, bool down) {
        wct_mouse_button(window.hwnd(), x, 18, 0, down ? 1 : 0);
        window.pump();
    }
    void move(int x) {
        wct_mouse_move(window.hwnd(), x, 18);
        window.pump();
    }
};

TEST_F(SliderInput, DraggingWithTheButtonHeldMovesTheValue) {
    press(160, true);
    EXPECT_DOUBLE_EQ(slider->value(), 50);
    move(250);
    EXPECT_DOUBLE_EQ(slider->value(), 80);
    move(400);  // beyond the track: clamped
    EXPECT_DOUBLE_EQ(slider->value(), 100);
    press(400, false);
    EXPECT_EQ(changes, (std::vector<double>{50, 80, 100}));
}

TEST_F(SliderInput, HoveringAfterAClickLeavesTheValueAlone) {
    press(160, true);
    press(160, false);
    ASSERT_TRUE(slider->is_focused());
    move(250);
    move(40);
    EXPECT_DOUBLE_EQ(slider->value(), 50);
    EXPECT_EQ(changes, (std::vector<double>{50}));
}

TEST_F(SliderInput, AHeldButtonWithoutFocusMovesNothing) {
    press(160, true);
    slider->set_focused(false);
    move(250);
    EXPECT_DOUBLE_EQ(slider->value(), 50);
}

}  // namespace
