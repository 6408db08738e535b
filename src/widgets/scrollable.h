// widgets/scrollable.h — the interface through which the App's wheel routing
// reaches a scrolling widget without knowing its class. A widget that scrolls
// its children (the ScrollView) derives from it alongside Widget; the App walks
// from the widget under the pointer up through its parents and scrolls the
// first one that implements this interface.
#pragma once

namespace orvalume::widgets {

class Scrollable {
public:
    virtual ~Scrollable() = default;
    // Shift the content vertically / horizontally by `amount` pixels
    // (negative: towards the start), clamped by the implementation.
    virtual void scroll_by(int amount) = 0;
    virtual void scroll_by_x(int amount) = 0;
};

}  // namespace orvalume::widgets
