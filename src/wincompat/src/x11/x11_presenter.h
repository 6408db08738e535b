// x11/x11_presenter.h — puts a window's pixels (0x00RRGGBB words) on the
// screen: XShmPutImage through a shared-memory image when the server offers
// MIT-SHM on this connection, plain XPutImage otherwise.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace wincompat::x11 {

class X11Connection;

class X11Presenter {
public:
    explicit X11Presenter(X11Connection& connection);
    ~X11Presenter();
    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    // Copies `width` x `height` pixels (stride = width) to the window's
    // top-left corner and waits until the server has read them.
    void present(::Window window, const std::uint32_t* pixels, int width, int height);
    // The same for a cairo RGB24 image surface (flushed first), whose rows
    // may be padded.
    void present_surface(::Window window, cairo_surface_t* surface);

private:
    void ensure_image(int width, int height);
    void release_image();
    bool create_shm_image(int width, int height);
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
