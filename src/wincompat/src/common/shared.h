// common/shared.h — what the window side (user32, shell32, backends) and
// the drawing side (gdi32, gdiplus, image decoding) of wincompat offer each
// other. Nothing outside wincompat includes this.
//
//   window side provides:  window_surface, window_presented
//   drawing side provides: create_window_dc, release_window_dc,
//                          decode_image_file, decode_icon_file
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "wincompat/types.h"

namespace wincompat {

// Pixels as cairo's CAIRO_FORMAT_RGB24 / ARGB32 words: 0xAARRGGBB in native
// byte order, row-major, stride = width * 4 bytes.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // premultiplied ARGB (alpha 0xFF for opaque)
};

// Memory for a window's pixels, made by the backend: plain memory on the
// headless backend, the image that the display server reads itself on X11,
// so that what is drawn into a window is never copied again on its way out.
// Holds width * height words, row after row, zero (black) when made.
class PixelStore {
public:
    virtual ~PixelStore() = default;
    std::uint32_t* pixels() const { return pixels_; }

protected:
    std::uint32_t* pixels_ = nullptr;
};

// The pixels a window presents: its client area as last copied to it.
// The window side keeps width/height equal to the client size (resizing
// clears to black, in a new store); the drawing side writes into it under
// `mutex`. A pixel's top byte is not part of its colour: 0x??RRGGBB.
struct WindowSurface {
    std::mutex mutex;
    int width = 0;
    int height = 0;
    std::unique_ptr<PixelStore> store;
    std::uint32_t* pixels = nullptr;  // the store's words, stride = width; null while empty
    // What changed since the backend last showed the surface: everything
    // (a new store), or the rectangle the drawing side marked (a copy that
    // found rows unchanged marks only the others; empty: nothing). Whoever
    // writes the pixels marks them; the backend clears both when it shows.
    bool all_changed = true;
    RECT changed{};
};

// ---- window side ------------------------------------------------------------
// The presented surface of a live window; null for unknown windows.
std::shared_ptr<WindowSurface> window_surface(HWND hwnd);
// Called by the drawing side after it changed a window's surface (a BitBlt
// into a window DC): the backend shows it (X11) and counts the present.
void window_presented(HWND hwnd);
// Gives `surface` a new store of w x h black pixels from the backend
// (none for an empty size). Needs the surface's mutex held.
void resize_window_surface(WindowSurface& surface, int width, int height);

// ---- drawing side -----------------------------------------------------------
// A DC drawing onto the window's presented surface (BeginPaint, GetDC).
HDC create_window_dc(HWND hwnd);
void release_window_dc(HDC dc);
// Decodes PNG, JPEG, BMP or GIF (first frame) from a UTF-8 path.
bool decode_image_file(const std::string& utf8_path, PixelImage& out);
// Decodes an icon from a .ico file (the largest entry, PNG or DIB) or from
// any image file decode_image_file reads.
bool decode_icon_file(const std::string& utf8_path, PixelImage& out);

}  // namespace wincompat
