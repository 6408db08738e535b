// x11/x11_presenter.h — puts pixels (0x??RRGGBB words) on the screen. A
// window surface whose store is the server's image (x11_pixel_store.h) is
// put from there, only the part that changed; other pixels are copied
// into an image of the presenter's first (converted for visuals that store
// them otherwise), put with XShmPutImage through a shared-memory image when
// the server offers MIT-SHM on this connection, plain XPutImage otherwise.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "common/shared.h"

namespace wincompat::x11 {

class X11Connection;

class X11Presenter {
public:
    explicit X11Presenter(X11Connection& connection);
    ~X11Presenter();
    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    // Shows what changed in a window's surface (all of it when `everything`,
    // or when the surface says so). Needs the surface's mutex held.
    void present_window(::Window window, const WindowSurface& surface, bool everything);
    // Copies `width` x `height` pixels (stride = width) to the window's
    // top-left corner and waits until the server has read them.
    void present(::Window window, const std::uint32_t* pixels, int width, int height);
    // The same for a cairo RGB24 image surface (flushed first), whose rows
    // may be padded.
    void present_surface(::Window window, cairo_surface_t* surface);

private:
    void ensure_image(int width, int height);
    void release_image();
    void write_pixels(const std::uint32_t* pixels, int width, int height);

    X11Connection& connection_;
    std::vector<std::uint32_t> surface_pixels_;  // unpadded copy for present_surface
    GC gc_ = nullptr;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
    bool shm_attached_ = false;
    bool shm_failed_ = false;  // once attaching fails (remote display), stay with XPutImage
    bool direct_layout_ = false;  // the visual stores 0x00RRGGBB words as they are
};

}  // namespace wincompat::x11
