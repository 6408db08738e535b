// x11/xdnd_receiver.h — the receiving side of the XDND protocol (version
// 5) for file drops.
//
// A source announces a drag with XdndEnter, follows the pointer with
// XdndPosition (answered by XdndStatus: accepted when the target window
// accepts drops and text/uri-list is offered), and ends with XdndLeave or
// XdndDrop. On a drop the selection is converted to text/uri-list; its
// SelectionNotify completes the drop (the file paths and the drop point in
// the target's client coordinates) and is answered by XdndFinished.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wincompat::x11 {

class X11Connection;

struct FileDrop {
    ::Window target = 0;
    int x = 0;  // client coordinates of the target
    int y = 0;
    std::vector<std::string> paths;
};

class XdndReceiver {
public:
    // `accepts(window)` tells whether a window takes file drops now.
    XdndReceiver(X11Connection& connection, std::function<bool(::Window)> accepts);

    // True when the message belonged to the protocol (and was handled).
    bool handle_client_message(const XClientMessageEvent& event);
    // The completed drop, when this SelectionNotify answers our conversion.
    std::optional<FileDrop> handle_selection_notify(const XSelectionEvent& event);

private:
    void send_status(bool accept);
    void send_finished(bool success);
    void reset();

    X11Connection& connection_;
    std::function<bool(::Window)> accepts_;
    ::Window source_ = 0;
    ::Window target_ = 0;
    int version_ = 0;
    bool offers_uri_list_ = false;
    bool accepted_ = false;
    bool converting_ = false;
    int root_x_ = 0;
    int root_y_ = 0;
};

}  // namespace wincompat::x11
