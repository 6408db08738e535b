// x11/x11_popup_menu.h — a popup menu as an override-redirect window.
//
// The backend runs the modal part: it maps the menu, grabs pointer and
// keyboard, and feeds it the grabbed events until handle_event() reports a
// choice or a dismissal. Items are painted with cairo (the same fonts as
// the windows' text); the item under the pointer is highlighted; Up, Down,
// Enter and Esc work too.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/backend.h"
#include "x11/x11_presenter.h"

namespace wincompat::x11 {

class X11Connection;

class X11PopupMenu {
public:
    X11PopupMenu(X11Connection& connection, std::vector<NativeMenuItem> items, int x, int y);
    ~X11PopupMenu();
    X11PopupMenu(const X11PopupMenu&) = delete;
    X11PopupMenu& operator=(const X11PopupMenu&) = delete;

    ::Window id() const { return window_; }
    // Maps the menu and takes the pointer and keyboard; false when the
    // grab failed (another client holds it).
    bool open();
    // nullopt: keep going; 0: dismissed; otherwise the chosen item's id.
    std::optional<UINT_PTR> handle_event(XEvent& event);

private:
    int item_at(int x, int y) const;
    void paint();

    X11Connection& connection_;
    X11Presenter presenter_;
    std::vector<NativeMenuItem> items_;
    ::Window window_ = 0;
    int width_ = 0;
    int height_ = 0;
    int highlighted_ = -1;
};

}  // namespace wincompat::x11
