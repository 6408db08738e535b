// x11/atoms.h — the X atoms the backend uses, interned once per connection
// in a single round trip.
#pragma once

#include <X11/Xlib.h>

namespace wincompat::x11 {

struct Atoms {
    Atom WM_PROTOCOLS = None;
    Atom WM_DELETE_WINDOW = None;
    Atom WM_STATE = None;
    Atom WM_CHANGE_STATE = None;
    Atom UTF8_STRING = None;
    Atom _NET_WM_NAME = None;
    Atom _NET_WM_ICON = None;
    Atom _NET_WM_ICON_NAME = None;
    Atom _NET_WM_STATE = None;
    Atom _NET_WM_STATE_FULLSCREEN = None;
    Atom _NET_WM_STATE_HIDDEN = None;
    Atom _NET_WM_PID = None;
    Atom _NET_WM_WINDOW_TYPE = None;
    Atom _NET_WM_WINDOW_TYPE_POPUP_MENU = None;
    Atom _NET_SYSTEM_TRAY_OPCODE = None;
    Atom _XEMBED_INFO = None;
    Atom _XEMBED = None;
    Atom CLIPBOARD = None;
    Atom TARGETS = None;
    Atom INCR = None;
    Atom TEXT = None;
    Atom STRING_ = None;  // "STRING" (XA_STRING has a fixed value, kept here for the target list)
    Atom WINCOMPAT_SELECTION = None;
    Atom XdndAware = None;
    Atom XdndEnter = None;
    Atom XdndPosition = None;
    Atom XdndStatus = None;
    Atom XdndLeave = None;
    Atom XdndDrop = None;
    Atom XdndFinished = None;
    Atom XdndSelection = None;
    Atom XdndTypeList = None;
    Atom XdndActionCopy = None;
    Atom text_uri_list = None;

    void intern(Display* display);
};

}  // namespace wincompat::x11
