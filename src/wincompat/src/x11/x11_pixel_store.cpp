// x11/x11_pixel_store.cpp — shared-memory and plain images as window
// surfaces.
#include "x11/x11_pixel_store.h"

#include <X11/Xutil.h>

#include <atomic>
#include <bit>

#include "common/backend.h"
#include "x11/shm_image.h"
#include "x11/x11_connection.h"

namespace wincompat::x11 {

namespace {

// Once the server refuses to attach a segment (a remote display), every
// later image is a plain one.
std::atomic<bool> shared_memory_failed{false};

// The image stores width words per row, in the machine's byte order.
bool plain_words(const XImage& image, int width) {
    return image.bits_per_pixel == 32 && image.bytes_per_line == width * 4 &&
           image.byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
}

}  // namespace

bool stores_pixels_directly(const X11Connection& connection) {
    // Depth 24: the server keeps the colour bits of each 32-bit word and
    // shows nothing of the fourth byte, so whatever is left there (cairo
    // leaves its own) does not matter. A depth-32 visual would read it as
    // alpha.
    const Visual* visual = connection.visual();
    return connection.depth() == 24 && visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 &&
           visual->blue_mask == 0xFF;
}

X11PixelStore::~X11PixelStore() { destroy_image(connection_->display(), image_, shm_, shared_); }

bool X11PixelStore::create_shared(int width, int height) {
    const ShmImageResult made =
        create_shm_image(*connection_, width, height, /*read_only=*/true, plain_words, image_, shm_);
    if (made == ShmImageResult::attach_failed) shared_memory_failed = true;
    if (made != ShmImageResult::attached) return false;
    shared_ = true;
    pixels_ = reinterpret_cast<std::uint32_t*>(image_->data);
    return true;
}

bool X11PixelStore::create_plain(int width, int height) {
    image_ = create_plain_image(*connection_, width, height, plain_words);
    if (!image_) return false;
    pixels_ = reinterpret_cast<std::uint32_t*>(image_->data);
    return true;
}

void X11PixelStore::put(::Window window, GC gc, int left, int top, int right, int bottom) {
    if (!image_ || right <= left || bottom <= top) return;
    Display* display = connection_->display();
    const auto w = static_cast<unsigned>(right - left), h = static_cast<unsigned>(bottom - top);
    if (shared_) {
        XShmPutImage(display, window, gc, image_, left, top, left, top, w, h, False);
        XSync(display, False);
    } else {
        XPutImage(display, window, gc, image_, left, top, left, top, w, h);
        XFlush(display);
    }
}

std::unique_ptr<PixelStore> make_x11_pixel_store(const std::shared_ptr<X11Connection>& connection, int width,
                                                 int height) {
    if (width > 0 && height > 0 && stores_pixels_directly(*connection)) {
        std::unique_ptr<X11PixelStore> store(new X11PixelStore(connection));
        if (connection->has_shm() && !shared_memory_failed && store->create_shared(width, height)) return store;
        if (store->create_plain(width, height)) return store;
    }
    return heap_pixel_store(width, height);
}

}  // namespace wincompat::x11
