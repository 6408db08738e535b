// graphics/renderer.h — the per-window painter. Frames are drawn with GDI
// into an off-screen back buffer of the client size and copied to the
// window in one transfer at the end of the frame.
//
// A frame's drawing calls are recorded first (DrawList) and drawn at its
// end. A frame that repeats the previous one call for call, on a buffer
// that still holds the previous frame's pixels, is neither drawn nor copied
// again: the window shows its pixels already. Whatever the window or the
// drawing lost behind the renderer's back is reported with invalidate_window
// and invalidate_drawing, and the next frame is copied, or drawn, again.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics/color.h"
#include "graphics/draw_list.h"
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
    // True between a begin_frame that found a client area to paint and its
    // end_frame (false while the window is minimised).
    bool in_frame() const { return in_frame_; }

    // The window no longer shows the last frame (it was uncovered, restored,
    // resized): the next frame is copied to it even when it repeats.
    void invalidate_window() { shown_ = false; }
    // Something the calls do not name changed how they draw (the fonts): the
    // next frame is drawn anew even when it repeats.
    void invalidate_drawing() { drawn_ = false; }

    // Primitives: coordinates are relative to the current origin. Each does
    // nothing until the first frame has created the memory DC. Alpha is
    // ignored: everything paints opaque.
    void clear(Color c);
    void fill_round_rect(int x, int y, int w, int h, Color c, int radius);
    void stroke_round_rect(int x, int y, int w, int h, Color c, int radius, int thickness);
    void draw_line(int x1, int y1, int x2, int y2, Color c, int thickness);
    void draw_circle(int cx, int cy, int radius, Color c, bool filled, int thickness);
    void draw_text(int x, int y, std::string_view text, Color c, std::string_view family, int size);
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
    // The DC the primitives draw into, brought up to date first: the calls
    // of the frame so far are drawn now, and from here on this frame draws
    // each call at once and is never taken for a repeat (whoever asks may
    // draw into the DC directly).
    HDC target_dc();
    ULONG_PTR gdiplus_token() const { return gdiplus_token_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int origin_x() const { return origin_x_; }
    int origin_y() const { return origin_y_; }
    int clip_depth() const { return clip_depth_; }

private:
    // Records `command` while the frame defers its drawing; draws it
    // otherwise.
    void emit(const DrawCommand& command);
    // A call on the rectangle (x, y, w, h) in device coordinates.
    DrawCommand box_call(DrawCommand::Kind kind, int x, int y, int w, int h) const;
    // Draws one recorded call into the memory DC.
    void execute(const DrawList& list, const DrawCommand& command);
    // Draws what the frame has recorded so far and stops deferring.
    void draw_deferred();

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

    // The frame being recorded, and the last frame that ended.
    DrawList frame_;
    DrawList last_frame_;
    bool in_frame_ = false;
    // While true the frame's calls are only recorded.
    bool deferring_ = false;
    // The back buffer holds exactly what drawing last_frame_ from scratch
    // gives: nothing else was drawn into it since, and nothing that the
    // calls do not name has changed.
    bool drawn_ = false;
    // The window shows the back buffer as it is.
    bool shown_ = false;
};

}  // namespace orvalume::graphics
