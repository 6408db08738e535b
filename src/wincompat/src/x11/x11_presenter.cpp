// x11/x11_presenter.cpp — shared-memory and plain image transfers.
#include "x11/x11_presenter.h"

#include <X11/Xutil.h>

#include <bit>
#include <cstring>

#include "x11/shm_image.h"
#include "x11/x11_connection.h"
#include "x11/x11_pixel_store.h"

namespace wincompat::x11 {

// Whether the visual already stores 0x00RRGGBB words is decided once, here. write_pixels uses it
// to choose between a row copy and per-pixel conversion. Without MIT-SHM on the connection,
// shm_failed_ starts out true, so ensure_image goes straight to a plain image.
X11Presenter::X11Presenter(X11Connection& connection) : connection_(connection) {
    direct_layout_ = stores_pixels_directly(connection_);
    gc_ = XCreateGC(connection_.display(), connection_.root(), 0, nullptr);
    shm_failed_ = !connection_.has_shm();
}

X11Presenter::~X11Presenter() {
    release_image();
    if (gc_) XFreeGC(connection_.display(), gc_);
}

// destroy_image is given the attachment flag so it also knows whether to release the shared
// segment. Clearing image_ and the flag afterwards lets ensure_image start from nothing.
void X11Presenter::release_image() {
    destroy_image(connection_.display(), image_, shm_, shm_attached_);
    image_ = nullptr;
    shm_attached_ = false;
}

// The image is kept while frames keep the same size; any change of size discards it. Shared memory
// is tried first. After one failed attempt it is never tried again for this presenter, so every
// later size change makes a plain image.
void X11Presenter::ensure_image(int width, int height) {
    if (image_ && image_->width == width && image_->height == height) return;
    release_image();
    if (!shm_failed_) {
        shm_attached_ = create_shm_image(connection_, width, height, /*read_only=*/false, nullptr, image_, shm_) ==
                        ShmImageResult::attached;
        if (shm_attached_) return;
        shm_failed_ = true;
    }
    image_ = create_plain_image(connection_, width, height, nullptr);
}

void X11Presenter::write_pixels(const std::uint32_t* pixels, int width, int height) {
    // A straight row copy is only valid when each pixel is a 32-bit word in this machine's byte
    // order. For example, on a little-endian host the image must be LSBFirst.
    const bool same_words = direct_layout_ && image_->bits_per_pixel == 32 &&
                            image_->byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
    if (same_words) {
        for (int y = 0; y < height; ++y) {
            // Rows are copied one at a time because bytes_per_line can be larger than width * 4
            // when the image's rows are padded.
            std::memcpy(image_->data + static_cast<std::ptrdiff_t>(y) * image_->bytes_per_line,
                        pixels + static_cast<std::ptrdiff_t>(y) * width, static_cast<std::size_t>(width) * 4);
        }
        return;
    }
    // Any other visual: let Xlib place each pixel, with the channels scaled
    // into the visual's masks.
    Visual* visual = connection_.visual();
    // Scales an 8-bit channel into the bit field of a mask. Example: mask 0xF800 gives shift 11
    // and max 31. Value 255 becomes (255*31+127)/255 = 31, which shifted is 0xF800; value 128
    // becomes (3968+127)/255 = 16.
    auto channel = [](std::uint32_t value, unsigned long mask) -> unsigned long {
        // An empty mask contributes no bits, and returning early keeps the shift search below from
        // running without end.
        if (!mask) return 0;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        const unsigned long max = mask >> shift;
        return ((value * max + 127) / 255) << shift;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::ptrdiff_t>(y) * width + x];
            XPutPixel(image_, x, y,
                      channel((p >> 16) & 0xFF, visual->red_mask) | channel((p >> 8) & 0xFF, visual->green_mask) |
                          channel(p & 0xFF, visual->blue_mask));
        }
    }
}

void X11Presenter::present_window(::Window window, const WindowSurface& surface, bool everything) {
    if (surface.width <= 0 || surface.height <= 0 || !surface.pixels) return;
    RECT part{0, 0, surface.width, surface.height};
    // Only when neither the caller nor the surface asks for the whole surface is the changed
    // rectangle used.
    if (!everything && !surface.all_changed) {
        part = surface.changed;
        if (part.right <= part.left || part.bottom <= part.top) return;  // nothing new to show
    }
    // A surface held in the server's own image is put from there, limited to the part. Any other
    // surface is copied whole through present.
    if (auto* image = dynamic_cast<X11PixelStore*>(surface.store.get())) {
        image->put(window, gc_, part.left, part.top, part.right, part.bottom);
        return;
    }
    present(window, surface.pixels, surface.width, surface.height);
}

void X11Presenter::present(::Window window, const std::uint32_t* pixels, int width, int height) {
    if (width <= 0 || height <= 0 || !pixels) return;
    ensure_image(width, height);
    // ensure_image can end with no image at all; then the frame is silently not shown.
    if (!image_) return;
    write_pixels(pixels, width, height);
    Display* display = connection_.display();
    const auto w = static_cast<unsigned>(width);
    const auto h = static_cast<unsigned>(height);
    if (shm_attached_) {
        XShmPutImage(display, window, gc_, image_, 0, 0, 0, 0, w, h, False);
        XSync(display, False);  // the segment is rewritten by the next frame
    } else {
        // XPutImage carries the pixels inside the request itself, so a flush is enough and image_
        // may be overwritten at once.
        XPutImage(display, window, gc_, image_, 0, 0, 0, 0, w, h);
        XFlush(display);
    }
}

void X11Presenter::present_surface(::Window window, cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || width <= 0 || height <= 0) return;
    // present expects a stride equal to the width, so padded cairo rows are first packed into this
    // reused buffer.
    surface_pixels_.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(surface_pixels_.data() + static_cast<std::size_t>(y) * width,
                    data + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(width) * 4);
    present(window, surface_pixels_.data(), width, height);
}

}  // namespace wincompat::x11
