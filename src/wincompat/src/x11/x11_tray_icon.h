// x11/x11_tray_icon.h — one icon docked in the system tray (the
// _NET_SYSTEM_TRAY_S<screen> selection owner) through XEmbed.
//
// The icon is a small window that the tray reparents; it paints the icon's
// pixels scaled to its size over the tray's own background and reports
// button presses and releases on itself.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace wincompat::x11 {

class X11Connection;

class X11TrayIcon {
public:
    X11TrayIcon(X11Connection& connection, int width, int height, std::vector<std::uint32_t> argb,
                const std::string& tooltip_utf8);
    ~X11TrayIcon();
    X11TrayIcon(const X11TrayIcon&) = delete;
    X11TrayIcon& operator=(const X11TrayIcon&) = delete;

    // The window of the tray's manager; 0 when no tray exists on the screen.
    static ::Window tray_manager(X11Connection& connection);
    // Asks the tray to embed the icon; false when there is no tray.
    bool dock();

    ::Window id() const { return window_; }
    void set_image(int width, int height, std::vector<std::uint32_t> argb);
    void set_tooltip(const std::string& tooltip_utf8);
    void resized(int width, int height);
    void paint();

private:
    X11Connection& connection_;
    ::Window window_ = 0;
    GC gc_ = nullptr;
    int width_ = 22;
    int height_ = 22;
    int image_width_ = 0;
    int image_height_ = 0;
    std::vector<std::uint32_t> argb_;  // empty: the stock icon
};

}  // namespace wincompat::x11
