// x11/shm_image.h — XImages whose pixels lie in a shared-memory segment that
// the server reads (MIT-SHM) or in memory of their own, and freeing them.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

namespace wincompat::x11 {

class X11Connection;

enum class ShmImageResult {
    attached,       // the image and its segment are ready
    not_made,       // no image or no segment (or the layout was refused)
    attach_failed,  // the server refused the segment: a remote display
};

// Makes a width x height ZPixmap image of the connection's visual and depth
// whose pixels are a new, zero-filled (black) segment attached to the
// server. `usable`, when given, may refuse the image's layout before any
// memory is made. Unless attached, `image` is left null.
ShmImageResult create_shm_image(X11Connection& connection, int width, int height, bool read_only,
                                bool (*usable)(const XImage& image, int width), XImage*& image,
                                XShmSegmentInfo& shm);

// Makes a width x height ZPixmap image of the connection's visual and depth
// with zero-filled (black) pixels of its own, or null; `usable` as above.
XImage* create_plain_image(X11Connection& connection, int width, int height,
                           bool (*usable)(const XImage& image, int width));

// Frees `image` (null: nothing): detached from the server first when it is
// `shared`, else with its malloc'ed pixels.
void destroy_image(Display* display, XImage* image, XShmSegmentInfo& shm, bool shared);

}  // namespace wincompat::x11
