// x11/shm_image.cpp — making, attaching and freeing shared-memory images.
#include "x11/shm_image.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstddef>
#include <cstdlib>

#include "x11/error_trap.h"
#include "x11/x11_connection.h"

namespace wincompat::x11 {

// Steps run in order: image header without pixels, optional layout check, segment of
// bytes_per_line × height, attach to this process, then attach to the server under a trap. Every
// failure falls through to the cleanup below.
ShmImageResult create_shm_image(X11Connection& connection, int width, int height, bool read_only,
                                bool (*usable)(const XImage&, int), XImage*& image, XShmSegmentInfo& shm) {
    Display* display = connection.display();
    image = XShmCreateImage(display, connection.visual(), static_cast<unsigned>(connection.depth()), ZPixmap,
                            nullptr, &shm, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!image) return ShmImageResult::not_made;
    ShmImageResult result = ShmImageResult::not_made;
    // A refused layout skips the segment entirely and reports not_made.
    if (!usable || usable(*image, width)) {
        // bytes_per_line may exceed width × bytes per pixel because of padding; for example, 400 ×
        // 50 rows gives 20000 bytes.
        const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height);
        shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (shm.shmid >= 0) {
            shm.shmaddr = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
            // shmat signals failure with (void*)-1, not null.
            if (shm.shmaddr != reinterpret_cast<char*>(-1)) {
                image->data = shm.shmaddr;
                shm.readOnly = read_only ? True : False;
                // The trap's XSync makes a refused attach show up here rather than as a later
                // asynchronous error.
                ErrorTrap trap(display);
                XShmAttach(display, &shm);
                const bool failed = trap.failed();
                // Done on success and failure alike, so the segment outlives neither its users nor
                // a failed attach.
                shmctl(shm.shmid, IPC_RMID, nullptr);  // freed once both sides detach
                if (!failed) return ShmImageResult::attached;
                result = ShmImageResult::attach_failed;
                shmdt(shm.shmaddr);
            } else {
                shmctl(shm.shmid, IPC_RMID, nullptr);
            }
        }
    }
    // data may hold the now-detached segment address; clearing it keeps XDestroyImage from freeing
    // memory it does not own.
    image->data = nullptr;
    XDestroyImage(image);
    image = nullptr;
    return result;
}

// Rows are padded to 32 bits, and bytes_per_line 0 lets Xlib compute the stride.
XImage* create_plain_image(X11Connection& connection, int width, int height, bool (*usable)(const XImage&, int)) {
    XImage* image = XCreateImage(connection.display(), connection.visual(), static_cast<unsigned>(connection.depth()),
                                 ZPixmap, 0, nullptr, static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (!image) return nullptr;
    if (!usable || usable(*image, width))
        image->data = static_cast<char*>(
            std::calloc(static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height), 1));
    // Also catches a refused layout, where data was never allocated and stays null, so refusal
    // returns null.
    if (!image->data) {
        XDestroyImage(image);
        return nullptr;
    }
    return image;
}

// `shared` must match how the image was made: a segment image must not reach std::free.
void destroy_image(Display* display, XImage* image, XShmSegmentInfo& shm, bool shared) {
    if (!image) return;
    if (shared) {
        XShmDetach(display, &shm);
        // Waits until the server has processed the detach before this process unmaps the memory.
        XSync(display, False);
        shmdt(shm.shmaddr);
    } else {
        std::free(image->data);
    }
    image->data = nullptr;  // freed above; XDestroyImage must not free it again
    XDestroyImage(image);
}

}  // namespace wincompat::x11
