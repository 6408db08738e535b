// x11/x11_message_box.h — a message box as a small dialog window: the text
// (one line per '\n'), and the buttons of its type (OK; OK and Cancel; Yes
// and No), painted with cairo.
//
// The backend runs the modal loop and hands the dialog its events until
// handle_event() returns the answer: the button clicked, Enter for the
// first button, Esc or the close request for Cancel (OK when OK is the only
// button; a Yes/No box has no cancel and ignores both).
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wincompat/user32.h"
#include "x11/x11_presenter.h"

namespace wincompat::x11 {

class X11Connection;

class X11MessageBox {
public:
    X11MessageBox(X11Connection& connection, const std::string& caption, const std::string& text, UINT type);
    ~X11MessageBox();
    X11MessageBox(const X11MessageBox&) = delete;
    X11MessageBox& operator=(const X11MessageBox&) = delete;

    ::Window id() const { return window_; }
    void show();
    // The answer (IDOK, IDCANCEL, IDYES, IDNO) once the box is closed.
    std::optional<int> handle_event(XEvent& event);

private:
    struct Button {
        std::string label;
        int result = 0;
        int x = 0, y = 0, w = 0, h = 0;
    };
    int button_at(int x, int y) const;
    void paint();

    X11Connection& connection_;
    X11Presenter presenter_;
    ::Window window_ = 0;
    std::vector<std::string> lines_;
    std::vector<Button> buttons_;
    std::optional<int> cancel_result_;
    int width_ = 0;
    int height_ = 0;
    int hovered_ = -1;
};

}  // namespace wincompat::x11
