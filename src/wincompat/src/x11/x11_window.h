// x11/x11_window.h — one top-level X window and what the window manager
// sees of it: title, size hints, fullscreen state, icon, close protocol,
// drop awareness, and the input context typed text goes through.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wincompat/types.h"

namespace wincompat::x11 {

class X11Connection;

// Limits of the client area in pixels; 0 leaves a dimension unlimited.
struct SizeLimits {
    int min_width = 0;
    int min_height = 0;
    int max_width = 0;
    int max_height = 0;
};

class X11Window {
public:
    // Creates the window unmapped with its client size. With a position the
    // size hints say the program chose it; without one they say nothing of
    // a position and the window manager places the window.
    X11Window(X11Connection& connection, const std::string& title_utf8, std::optional<POINT> position, int width,
              int height);
    ~X11Window();
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    ::Window id() const { return window_; }
    XIC input_context() const { return input_context_; }
    bool valid() const { return window_ != 0; }

    void set_title(const std::string& title_utf8);
    // Not resizable pins the size hints to the current client size.
    void set_size_hints(bool resizable, const SizeLimits& limits, int width, int height);
    void set_fullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    // Pixels as 0xAARRGGBB, row-major.
    void set_icon(int width, int height, const std::vector<std::uint32_t>& argb);
    void set_accepts_drops(bool accept);

    void show();
    void hide();
    void minimize();
    void move_resize(int x, int y, int width, int height);
    // Where the window is on the root window now (as the server knows it).
    POINT origin() const;
    bool mapped() const { return mapped_; }

    // Input focus for the input method (FocusIn / FocusOut).
    void focus_input(bool focused);

private:
    X11Connection& connection_;
    ::Window window_ = 0;
    XIC input_context_ = nullptr;
    bool fullscreen_ = false;
    bool mapped_ = false;
};

}  // namespace wincompat::x11
