// x11_motion_merger_test.cpp — pointer motions merged while the X events are
// read: only consecutive motions over one window become one, and no event
// ever changes its place relative to a button or key event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "x11/motion_merger.h"

namespace {

using wincompat::x11::MotionMerger;

// Events written as "m1:7" (a motion over window 1 to x 7), "p1" / "r1"
// (button press / release over window 1) and "k1" (a key press).
XEvent event_of(const std::string& text) {
    XEvent event{};
    const ::Window window = static_cast<::Window>(text[1] - '0');
    switch (text[0]) {
        case 'm':
            event.xmotion.type = MotionNotify;
            event.xmotion.window = window;
            event.xmotion.x = std::stoi(text.substr(3));
            break;
        case 'p': event.xbutton.type = ButtonPress, event.xbutton.window = window; break;
        case 'r': event.xbutton.type = ButtonRelease, event.xbutton.window = window; break;
        default: event.xkey.type = KeyPress, event.xkey.window = window; break;
    }
    return event;
}

std::string text_of(const XEvent& event) {
    const std::string window = std::to_string(event.xany.window);
    switch (event.type) {
        case MotionNotify: return "m" + window + ":" + std::to_string(event.xmotion.x);
        case ButtonPress: return "p" + window;
        case ButtonRelease: return "r" + window;
        default: return "k" + window;
    }
}

// The events in the order they reach the window side, the read batches
// separated by "|" (each batch ends with a flush, as each pump does).
std::vector<std::string> merged(const std::vector<std::string>& read) {
    MotionMerger merger;
    std::vector<std::string> out;
    auto emit = [&](XEvent& event) { out.push_back(text_of(event)); };
    for (const auto& text : read) {
        if (text == "|")
            merger.flush(emit);
        else
            merger.push(event_of(text), emit);
    }
    merger.flush(emit);
    return out;
}

using Events = std::vector<std::string>;

TEST(X11MotionMerger, MergesOnlyConsecutiveMotionsOverOneWindowAndKeepsTheOrder) {
    const struct {
        Events read;
        Events delivered;
    } cases[] = {
        {{}, {}},
        {{"m1:1", "m1:2", "m1:3"}, {"m1:3"}},
        // A fast drag: the release stays between the moves before and after it.
        {{"p1", "m1:1", "m1:2", "r1", "m1:9", "m1:10"}, {"p1", "m1:2", "r1", "m1:10"}},
        {{"m1:1", "p1", "m1:2", "m1:3", "r1", "m1:4"}, {"m1:1", "p1", "m1:3", "r1", "m1:4"}},
        {{"m1:1", "k1", "m1:2"}, {"m1:1", "k1", "m1:2"}},
        // Another window's motion ends the run.
        {{"m1:1", "m2:2", "m2:3", "m1:4"}, {"m1:1", "m2:3", "m1:4"}},
        // A motion read last is delivered at the end of its batch.
        {{"m1:1", "m1:2", "|", "m1:3", "r1"}, {"m1:2", "m1:3", "r1"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(merged(c.read), c.delivered) << ::testing::PrintToString(c.read);
    }
}

}  // namespace
