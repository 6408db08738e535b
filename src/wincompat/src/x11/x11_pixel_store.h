// x11/x11_pixel_store.h — a window surface whose pixels are the image the X
// server reads: the drawing side writes into it, and presenting it is one
// XShmPutImage (MIT-SHM, when the server offers it on this connection) or
// XPutImage of the plain image, with no copy or conversion in between.
//
// Only for a visual that stores 0x??RRGGBB words as they are (32 bits per
// pixel in the machine's byte order, the usual depth-24 TrueColor visual,
// which ignores the padding byte); make_x11_pixel_store gives plain memory
// for any other visual, and the presenter converts that.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <memory>

#include "common/shared.h"

namespace wincompat::x11 {

class X11Connection;

class X11PixelStore final : public PixelStore {
public:
    ~X11PixelStore() override;
    X11PixelStore(const X11PixelStore&) = delete;
    X11PixelStore& operator=(const X11PixelStore&) = delete;

    // Puts [left, right) x [top, bottom) of the pixels at the same place of
    // `window` and, for shared memory, waits until the server has read them
    // (the next frame writes into the same memory).
    void put(::Window window, GC gc, int left, int top, int right, int bottom);

private:
    friend std::unique_ptr<PixelStore> make_x11_pixel_store(const std::shared_ptr<X11Connection>&, int, int);
    explicit X11PixelStore(std::shared_ptr<X11Connection> connection) : connection_(std::move(connection)) {}
    bool create_shared(int width, int height);
    bool create_plain(int width, int height);

    std::shared_ptr<X11Connection> connection_;  // kept open while the image lives
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
    bool shared_ = false;
};

// Whether the connection's visual stores our pixel words as they are.
bool stores_pixels_directly(const X11Connection& connection);

// width x height black pixels for a window of `connection`: the server's
// image where the visual allows it (shared memory unless that failed once,
// a plain image otherwise), plain memory else.
std::unique_ptr<PixelStore> make_x11_pixel_store(const std::shared_ptr<X11Connection>& connection, int width,
                                                 int height);

}  // namespace wincompat::x11
