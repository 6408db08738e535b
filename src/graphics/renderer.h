// graphics/renderer.h — the per-window painter. Frames are drawn with GDI
// into an off-screen back buffer of the client size and copied to the
// window in one transfer at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/color.h"
#include "platform/win32_api.h"

namespace orvalume::graphics {

class Image;

class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Binds the renderer to its window and starts GDI+ for image drawing.
    // False only for a null window handle.
    bool initialize(HWND hwnd);

    // A frame: begin_frame (with the paint DC, or null), primitives,
    // end_frame. The back buffer stays the target between frames.
    void begin_frame(void* paint_dc);
    void end_frame();

    // Primitives: coordinates are relative to the current origin. Each does
    // nothing until the first frame has created the memory DC. Alpha is
    // ignored: everything paints opaque.
    void clear(Color c);
    void fill_round_rect(int x, int y, int w, int h, Color c, int radius);
    void stroke_round_rect(int x, int y, int w, int h, Color c, int radius, int thickness);
    void draw_line(int x1, int y1, int x2, int y2, Color c, int thickness);
    void draw_circle(int cx, int cy, int radius, Color c, bool filled, int thickness);
    void draw_text(int x, int y, const std::string& text, Color c, const std::string& family, int size);
    // The whole picture stretched over the rectangle with GDI+ (bicubic,
    // aspect not kept). Nothing for a null or unloaded image, or when this
    // renderer's GDI+ start failed.
    void draw_image(int x, int y, int w, int h, const std::shared_ptr<Image>& image);

    // Origin and clip stacks; painters keep every push paired with its pop.
    void push_offset(int dx, int dy);
    void pop_offset();
    void push_clip(int x, int y, int w, int h);
    void pop_clip();

    HWND hwnd() const { return hwnd_; }
    HDC target_dc() const { return target_dc_; }
    ULONG_PTR gdiplus_token() const { return gdiplus_token_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int origin_x() const { return origin_x_; }
    int origin_y() const { return origin_y_; }
    int clip_depth() const { return clip_depth_; }

private:
    HWND hwnd_ = nullptr;
    HDC target_dc_ = nullptr;
    HDC memory_dc_ = nullptr;
    HBITMAP back_buffer_ = nullptr;
    HGDIOBJ original_bitmap_ = nullptr;
    HDC paint_dc_ = nullptr;
    ULONG_PTR gdiplus_token_ = 0;
    int width_ = 0;
    int height_ = 0;
    int origin_x_ = 0;
    int origin_y_ = 0;
    std::vector<std::pair<int, int>> saved_origins_;
    int clip_depth_ = 0;
};

}  // namespace orvalume::graphics
