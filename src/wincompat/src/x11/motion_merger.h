// x11/motion_merger.h — pointer motions merged as the events are read: of
// a run of consecutive motions over one window only the last one counts.
// Nothing is ever moved past another event, so a button release stays
// after the moves made before it and before the moves made after it.
#pragma once

#include <X11/Xlib.h>

#include <optional>

namespace wincompat::x11 {

class MotionMerger {
public:
    // Takes the next event read; hands every event that is due, in order,
    // to `emit(XEvent&)`. A motion waits until the next event shows whether
    // it continues the run.
    template <class Emit>
    void push(const XEvent& event, Emit&& emit) {
        if (event.type == MotionNotify) {
            if (held_ && held_->xmotion.window != event.xmotion.window) flush(emit);
            held_ = event;
            return;
        }
        flush(emit);
        XEvent copy = event;
        emit(copy);
    }

    // Everything read so far has been taken: the held motion is due.
    template <class Emit>
    void flush(Emit&& emit) {
        if (!held_) return;
        XEvent motion = *held_;
        held_.reset();
        emit(motion);
    }

private:
    std::optional<XEvent> held_;
};

}  // namespace wincompat::x11
