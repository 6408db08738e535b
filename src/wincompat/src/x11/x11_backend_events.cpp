// x11/x11_backend_events.cpp — X events to posted window messages: the
// pump, and the routing of each event to its window or tray icon.
#include <X11/Xutil.h>

#include "common/input_feed.h"
#include "common/text.h"
#include "common/window_system.h"
#include "x11/motion_merger.h"
#include "x11/x11_backend.h"
#include "wincompat/user32.h"

namespace wincompat::x11 {

// Events are read under pump_mutex_, and each is routed under mutex_. The window-side actions
// collected in `deferred` run only after both locks are released, because posting takes the
// window-system lock.
void X11Backend::pump(bool read_socket) {
    Display* display = connection_->display();
    Deferred deferred;
    {
        std::lock_guard pump_lock(pump_mutex_);
        auto handle = [&](XEvent& event) {
            // A key press the input method consumed still counts as pressed;
            // the method may clear its key code, so the press is kept as read.
            const XEvent as_read = event;
            // The input method sees each event first; an event it does not consume is routed
            // normally.
            if (!XFilterEvent(&event, None)) {
                std::lock_guard lock(mutex_);
                route(event, false, deferred);
            } else if (as_read.type == KeyPress && as_read.xkey.keycode != 0) {
                XEvent press = as_read;
                std::lock_guard lock(mutex_);
                route(press, true, deferred);
            }
        };
        // Of a run of pointer moves only the last one matters; the order of
        // moves and buttons stays as the server sent it.
        MotionMerger motions;
        // pending(false) counts only what Xlib has queued; pending(true) also reads what has
        // reached the socket.
        while (connection_->pending(read_socket) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            motions.push(event, handle);
        }
        // The merger may still hold the last motion of a run; flushing routes it.
        motions.flush(handle);
    }
    // These actions post messages and invalidate windows, which needs the window-system lock that
    // must not be taken under mutex_.
    for (auto& action : deferred) action();
}

void X11Backend::route(XEvent& event, bool filtered, Deferred& deferred) {
    // Xlib's keyboard mapping is refreshed for any mapping change, but key positions are read
    // again only for keyboard changes.
    if (event.type == MappingNotify) {
        XRefreshKeyboardMapping(&event.xmapping);
        if (event.xmapping.request == MappingKeyboard) input_.read_key_places(connection_->display());
        return;
    }
    // A consumed key press goes only to key_filtered and never to a modal handler.
    if (filtered) {
        if (auto it = by_xid_.find(event.xany.window); it != by_xid_.end()) {
            std::vector<InputMessage> messages;
            input_.key_filtered(event.xkey, messages);
            post_messages(it->second, messages, deferred);
        }
        return;
    }
    // Events for the modal window go to its handler until it gives an answer; later events for
    // that window fall through to normal routing.
    if (modal_ && event.xany.window == modal_->window && !modal_->result) {
        if ((modal_->result = modal_->handle(event))) {
            // Ends the GetMessageW that waits in the modal loop.
            const DWORD thread = modal_->thread;
            deferred.push_back([thread] { PostThreadMessageW(thread, WM_NULL, 0, 0); });
        }
        return;
    }
    // A completed drop names its target window; if that window is no longer registered, the drop
    // is discarded.
    if (event.type == SelectionNotify) {
        if (auto drop = xdnd_.handle_selection_notify(event.xselection)) {
            auto it = by_xid_.find(drop->target);
            if (it == by_xid_.end()) return;
            std::vector<std::u16string> names;
            for (const auto& path : drop->paths) names.push_back(to_utf16(path));
            const HWND hwnd = it->second;
            const POINT point{drop->x, drop->y};
            deferred.push_back([hwnd, point, names = std::move(names)]() mutable {
                post_drop(hwnd, std::move(names), point);
            });
        }
        return;
    }
    // Registered windows are looked up before tray icons; an event for neither is ignored.
    if (auto it = by_xid_.find(event.xany.window); it != by_xid_.end()) {
        if (NativeWindow* native = find_locked(it->second)) route_window_event(*native, event, deferred);
        return;
    }
    for (auto& entry : tray_) {
        if (entry.icon->id() == event.xany.window) {
            route_tray_event(entry, event, deferred);
            return;
        }
    }
}

void X11Backend::route_window_event(NativeWindow& native, XEvent& event, Deferred& deferred) {
    const HWND hwnd = native.hwnd;
    std::vector<InputMessage> messages;
    switch (event.type) {
        case Expose:
            // The server lost what the window showed: the next present shows
            // all of the surface, and the window is invalidated as the window
            // system does, for erasing.
            native.shown_all = false;
            // An Expose with count 0 ends a series, so the window is invalidated once per series
            // rather than once per rectangle.
            if (event.xexpose.count == 0) deferred.push_back([hwnd] { InvalidateRect(hwnd, nullptr, TRUE); });
            return;
        case ConfigureNotify: {
            const int w = event.xconfigure.width, h = event.xconfigure.height;
            ::Window child = 0;
            int root_x = 0, root_y = 0;
            // The client's root origin minus the frame gives the outer position: a client at (108,
            // 131) with insets 8 and 31 records (100, 100).
            XTranslateCoordinates(connection_->display(), native.window->id(), connection_->root(), 0, 0, &root_x,
                                  &root_y, &child);
            deferred.push_back([hwnd, root_x, root_y] {
                auto& system = WindowSystem::get();
                std::lock_guard lock(system.mutex);
                if (auto record = system.find(hwnd)) {
                    RECT frame{};
                    frame_insets(record->style, frame);
                    record->x = root_x - frame.left;
                    record->y = root_y - frame.top;
                }
            });
            // The position is stored on every configure, but a resize is posted only for a new
            // size while the window is not minimised.
            if (native.minimized || (w == native.client_w && h == native.client_h)) return;
            native.client_w = w;
            native.client_h = h;
            deferred.push_back([hwnd, w, h] { post_resize(hwnd, w, h, SIZE_RESTORED); });
            return;
        }
        case UnmapNotify:
            // Not hidden by the program: the user minimised the window.
            if (native.window->mapped() && !native.minimized) {
                native.minimized = true;
                deferred.push_back([hwnd] { post_resize(hwnd, 0, 0, SIZE_MINIMIZED); });
            }
            return;
        case MapNotify:
            native.shown_all = false;
            // A restore reports the client size the window had before it was minimised.
            if (native.minimized) {
                native.minimized = false;
                const int w = native.client_w, h = native.client_h;
                deferred.push_back([hwnd, w, h] { post_resize(hwnd, w, h, SIZE_RESTORED); });
            }
            return;
        case ClientMessage: {
            const Atoms& atoms = connection_->atoms();
            // WM_DELETE_WINDOW becomes a close message; any other client message is passed to the
            // XDND receiver.
            if (event.xclient.message_type == atoms.WM_PROTOCOLS &&
                static_cast<Atom>(event.xclient.data.l[0]) == atoms.WM_DELETE_WINDOW) {
                deferred.push_back([hwnd] { post_close(hwnd); });
                return;
            }
            xdnd_.handle_client_message(event.xclient);
            return;
        }
        case FocusIn:
            native.window->focus_input(true);
            // Keys released while another window had focus are reported as released now.
            release_stale_keys(hwnd, deferred);
            return;
        case FocusOut:
            native.window->focus_input(false);
            return;
        case EnterNotify:
            release_stale_keys(hwnd, deferred);
            // An enter also records the pointer position and the modifier state, as a leave does.
            [[fallthrough]];
        case LeaveNotify:
            note_pointer(event.xcrossing.x_root, event.xcrossing.y_root);
            input_.sync_modifiers(event.xcrossing.state);
            return;
        case KeyPress:
        case KeyRelease:
            input_.key_event(event.xkey, native.window->input_context(), messages);
            // Key, button and motion events leave the switch with messages, which are posted
            // below.
            break;
        case ButtonPress:
        case ButtonRelease:
            note_pointer(event.xbutton.x_root, event.xbutton.y_root);
            input_.button_event(event.xbutton, messages);
            break;
        case MotionNotify:
            note_pointer(event.xmotion.x_root, event.xmotion.y_root);
            input_.motion_event(event.xmotion, messages);
            break;
        default:
            return;
    }
    post_messages(hwnd, messages, deferred);
}

// Each message is copied into its action and posted only after the locks are released.
void X11Backend::post_messages(HWND hwnd, const std::vector<InputMessage>& messages, Deferred& deferred) {
    for (const InputMessage& m : messages)
        deferred.push_back([hwnd, m] { post_input(hwnd, m.message, m.wparam, m.lparam, m.state_vk); });
}

void X11Backend::release_stale_keys(HWND hwnd, Deferred& deferred) {
    // XQueryKeymap fills 32 bytes, one bit for each of the 256 key codes.
    char keymap[32] = {};
    XQueryKeymap(connection_->display(), keymap);
    std::vector<InputMessage> messages;
    input_.release_stale_keys(keymap, messages);
    post_messages(hwnd, messages, deferred);
}

void X11Backend::route_tray_event(TrayEntry& entry, XEvent& event, Deferred& deferred) {
    const HWND hwnd = entry.hwnd;
    const UINT id = entry.id;
    switch (event.type) {
        case Expose:
            if (event.xexpose.count == 0) entry.icon->paint();
            return;
        case ConfigureNotify:
            entry.icon->resized(event.xconfigure.width, event.xconfigure.height);
            return;
        case ButtonPress:
        case ButtonRelease: {
            note_pointer(event.xbutton.x_root, event.xbutton.y_root);
            const bool press = event.type == ButtonPress;
            UINT notification = 0;
            // Only buttons 1 and 3 become tray notifications; any other button posts nothing.
            if (event.xbutton.button == Button1) notification = press ? WM_LBUTTONDOWN : WM_LBUTTONUP;
            if (event.xbutton.button == Button3) notification = press ? WM_RBUTTONDOWN : WM_RBUTTONUP;
            if (notification) deferred.push_back([hwnd, id, notification] { post_tray_event(hwnd, id, notification); });
            return;
        }
        default:
            return;
    }
}

}  // namespace wincompat::x11
