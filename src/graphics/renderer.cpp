// graphics/renderer.cpp — the frame lifecycle (back buffer creation, the
// decision whether a frame repeats the last one, the final copy), the
// primitives that record or draw their calls, the drawing of one recorded
// call with GDI, and the origin and clip stacks.
//
// Every call drawn creates its pen and brush, selects them, draws, selects
// the displaced objects back and deletes what it created.
#include "graphics/renderer.h"

#include <algorithm>

#include "graphics/font_cache.h"
#include "graphics/gdiplus_start.h"
#include "graphics/pixel_math.h"
#include "graphics/image.h"

namespace orvalume::graphics {
namespace {

// The low 24 bits of the colour's little-endian word; alpha never reaches
// GDI.
COLORREF to_colorref(Color c) { return RGB(c.r, c.g, c.b); }

// Selects a pen and a brush for one drawing call and restores the DC's
// previous objects afterwards. Owned objects are deleted after they have
// been deselected; the stock hollow brush is never deleted.
class SelectedTools {
public:
    SelectedTools(HDC dc, HPEN pen, HBRUSH brush, bool owns_brush)
        : dc_(dc), pen_(pen), brush_(brush), owns_brush_(owns_brush) {
        if (pen_) old_pen_ = SelectObject(dc_, pen_);
        if (brush_) old_brush_ = SelectObject(dc_, brush_);
    }
    ~SelectedTools() {
        if (brush_) {
            if (old_brush_) SelectObject(dc_, old_brush_);
            if (owns_brush_) DeleteObject(brush_);
        }
        if (pen_) {
            if (old_pen_) SelectObject(dc_, old_pen_);
            DeleteObject(pen_);
        }
    }
    SelectedTools(const SelectedTools&) = delete;
    SelectedTools& operator=(const SelectedTools&) = delete;

private:
    HDC dc_;
    HPEN pen_;
    HBRUSH brush_;
    bool owns_brush_;
    HGDIOBJ old_pen_ = nullptr;
    HGDIOBJ old_brush_ = nullptr;
};

HPEN solid_pen(int thickness, COLORREF c) { return CreatePen(PS_SOLID, std::max(thickness, 1), c); }

HBRUSH hollow_brush() { return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)); }

}  // namespace

Renderer::~Renderer() {
    if (gdiplus_token_ != 0) {
        Gdiplus::GdiplusShutdown(gdiplus_token_);
        gdiplus_token_ = 0;
    }
    if (memory_dc_) {
        if (original_bitmap_) SelectObject(memory_dc_, original_bitmap_);
        if (back_buffer_) DeleteObject(back_buffer_);
        DeleteDC(memory_dc_);
    }
}

bool Renderer::initialize(HWND hwnd) {
    hwnd_ = hwnd;
    start_gdiplus(gdiplus_token_);
    return hwnd_ != nullptr;
}

void Renderer::begin_frame(void* paint_dc) {
    if (!hwnd_) return;
    // A frame that never reached its end (its painting raised) leaves its
    // drawing in the back buffer, as if it had been drawn call by call.
    if (deferring_) draw_deferred();
    in_frame_ = false;

    RECT client{};
    GetClientRect(hwnd_, &client);
    // An empty client area (a minimised window) keeps the previous buffer.
    if (client.right <= client.left || client.bottom <= client.top) return;

    paint_dc_ = static_cast<HDC>(paint_dc);
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;

    // The window's DC is needed only to make the memory DC or a bitmap.
    if (!memory_dc_ || !back_buffer_ || w != width_ || h != height_) {
        HDC window_dc = GetDC(hwnd_);
        if (!memory_dc_) memory_dc_ = CreateCompatibleDC(window_dc);
        if (memory_dc_ && (!back_buffer_ || w != width_ || h != height_)) {
            HBITMAP bitmap = CreateCompatibleBitmap(window_dc, w, h);
            if (bitmap) {
                HGDIOBJ displaced = SelectObject(memory_dc_, bitmap);
                if (!original_bitmap_) original_bitmap_ = displaced;
                if (back_buffer_) DeleteObject(back_buffer_);
                back_buffer_ = bitmap;
            }
            // A new buffer holds nothing yet; the window shows another size.
            drawn_ = false;
            shown_ = false;
        }
        ReleaseDC(hwnd_, window_dc);
    }
    // Recorded even when the bitmap failed, so it is retried only after the
    // client size changes again.
    width_ = w;
    height_ = h;

    target_dc_ = memory_dc_;
    if (target_dc_) {
        in_frame_ = true;
        deferring_ = true;
        frame_.clear();
    }
}

void Renderer::end_frame() {
    if (!hwnd_ || !memory_dc_) return;
    if (in_frame_) {
        in_frame_ = false;
        const bool recorded = deferring_;
        // A frame that starts from a cleared buffer and repeats the last one
        // call for call gives the pixels the buffer holds already.
        const bool repeat = recorded && drawn_ && frame_.starts_from_scratch() && frame_ == last_frame_;
        if (recorded && !repeat) {
            for (const DrawCommand& command : frame_.commands()) execute(frame_, command);
        }
        deferring_ = false;
        if (recorded) {
            std::swap(frame_, last_frame_);
            drawn_ = last_frame_.starts_from_scratch();
        } else {
            // Drawn call by call, maybe with more drawn into the DC beside
            // the calls: nothing to compare the next frame with.
            last_frame_.clear();
            drawn_ = false;
        }
        // The pictures go with their holders; the calls remember what they showed.
        last_frame_.release_pictures();
        frame_.clear();
        if (repeat && shown_) {
            paint_dc_ = nullptr;
            return;
        }
    }
    if (paint_dc_) {
        BitBlt(paint_dc_, 0, 0, width_, height_, memory_dc_, 0, 0, SRCCOPY);
    } else {
        HDC window_dc = GetDC(hwnd_);
        BitBlt(window_dc, 0, 0, width_, height_, memory_dc_, 0, 0, SRCCOPY);
        ReleaseDC(hwnd_, window_dc);
    }
    shown_ = true;
    paint_dc_ = nullptr;
}

HDC Renderer::target_dc() {
    if (deferring_) draw_deferred();
    return target_dc_;
}

void Renderer::draw_deferred() {
    for (const DrawCommand& command : frame_.commands()) execute(frame_, command);
    frame_.clear();
    deferring_ = false;
    drawn_ = false;
}

void Renderer::emit(const DrawCommand& command) {
    if (deferring_) {
        frame_.add(command);
        return;
    }
    execute(frame_, command);
    // Drawn beside a recorded frame: the buffer is no longer what the last
    // frame's calls give, and the window does not show it yet.
    drawn_ = false;
    shown_ = false;
}

void Renderer::execute(const DrawList& list, const DrawCommand& c) {
    using Kind = DrawCommand::Kind;
    HDC dc = target_dc_;
    const COLORREF colour = c.rgb;
    switch (c.kind) {
        case Kind::clear: {
            HBRUSH brush = CreateSolidBrush(colour);
            const RECT all{c.x1, c.y1, c.x2, c.y2};
            FillRect(dc, &all, brush);
            DeleteObject(brush);
            return;
        }
        case Kind::fill_round_rect: {
            SelectedTools tools(dc, solid_pen(1, colour), CreateSolidBrush(colour), true);
            RoundRect(dc, c.x1, c.y1, c.x2, c.y2, c.corner, c.corner);
            return;
        }
        case Kind::stroke_round_rect: {
            SelectedTools tools(dc, solid_pen(c.pen, colour), hollow_brush(), false);
            RoundRect(dc, c.x1, c.y1, c.x2, c.y2, c.corner, c.corner);
            return;
        }
        case Kind::line: {
            SelectedTools tools(dc, solid_pen(c.pen, colour), nullptr, false);
            MoveToEx(dc, c.x1, c.y1, nullptr);
            LineTo(dc, c.x2, c.y2);
            return;
        }
        case Kind::ellipse: {
            if (c.flag) {
                SelectedTools tools(dc, solid_pen(1, colour), CreateSolidBrush(colour), true);
                Ellipse(dc, c.x1, c.y1, c.x2, c.y2);
            } else {
                SelectedTools tools(dc, solid_pen(c.pen, colour), hollow_brush(), false);
                Ellipse(dc, c.x1, c.y1, c.x2, c.y2);
            }
            return;
        }
        case Kind::text: {
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, colour);
            HFONT font = get_font(dc, list.family_of(c), c.font_size);
            const std::string_view text = list.text_of(c);
            if (!font) {
                platform::text_out_utf8(dc, c.x1, c.y1, text);
                return;
            }
            HGDIOBJ displaced = SelectObject(dc, font);
            platform::text_out_utf8(dc, c.x1, c.y1, text);
            if (displaced) SelectObject(dc, displaced);
            return;
        }
        case Kind::image: {
            const std::shared_ptr<Image>& image = list.picture_of(c);
            if (!image || !image->native()) return;
            // The wrapper holds the graphics object (GdipCreateFromHDC) and
            // deletes it on every way out; DrawImage is GdipDrawImageRectI.
            // Statuses are not checked: a failed step draws nothing.
            Gdiplus::Graphics graphics(dc);
            graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
            graphics.DrawImage(image->native(), c.x1, c.y1, c.x2, c.y2);
            return;
        }
        case Kind::push_clip:
            SaveDC(dc);
            IntersectClipRect(dc, c.x1, c.y1, c.x2, c.y2);
            return;
        case Kind::pop_clip:
            RestoreDC(dc, -1);
            return;
    }
}

// ---- primitives: each records its call with the device coordinates -------

void Renderer::clear(Color c) {
    if (!target_dc_) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::clear;
    command.flag = clip_depth_ == 0;  // the origin is not applied; only a clip narrows it
    command.rgb = to_colorref(c);
    command.x2 = width_;
    command.y2 = height_;
    emit(command);
}

DrawCommand Renderer::box_call(DrawCommand::Kind kind, int x, int y, int w, int h) const {
    DrawCommand command;
    command.kind = kind;
    command.x1 = add_px(x, origin_x_);
    command.y1 = add_px(y, origin_y_);
    command.x2 = add_px(command.x1, w);
    command.y2 = add_px(command.y1, h);
    return command;
}

void Renderer::fill_round_rect(int x, int y, int w, int h, Color c, int radius) {
    if (!target_dc_) return;
    DrawCommand command = box_call(DrawCommand::Kind::fill_round_rect, x, y, w, h);
    command.rgb = to_colorref(c);
    command.corner = radius;
    emit(command);
}

void Renderer::stroke_round_rect(int x, int y, int w, int h, Color c, int radius, int thickness) {
    if (!target_dc_) return;
    DrawCommand command = box_call(DrawCommand::Kind::stroke_round_rect, x, y, w, h);
    command.rgb = to_colorref(c);
    command.corner = radius;
    command.pen = thickness;
    emit(command);
}

void Renderer::draw_line(int x1, int y1, int x2, int y2, Color c, int thickness) {
    if (!target_dc_) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::line;
    command.rgb = to_colorref(c);
    command.x1 = add_px(x1, origin_x_);
    command.y1 = add_px(y1, origin_y_);
    command.x2 = add_px(x2, origin_x_);
    command.y2 = add_px(y2, origin_y_);
    command.pen = thickness;
    emit(command);
}

void Renderer::draw_circle(int cx, int cy, int radius, Color c, bool filled, int thickness) {
    if (!target_dc_ || radius <= 0) return;
    const int CX = add_px(cx, origin_x_);
    const int CY = add_px(cy, origin_y_);
    DrawCommand command;
    command.kind = DrawCommand::Kind::ellipse;
    command.flag = filled;
    command.rgb = to_colorref(c);
    command.x1 = add_px(CX, -std::int64_t{radius});
    command.y1 = add_px(CY, -std::int64_t{radius});
    command.x2 = add_px(CX, radius);
    command.y2 = add_px(CY, radius);
    command.pen = filled ? 1 : thickness;
    emit(command);
}

void Renderer::draw_text(int x, int y, std::string_view text, Color c, std::string_view family, int size) {
    if (!target_dc_) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::text;
    command.rgb = to_colorref(c);
    command.x1 = add_px(x, origin_x_);
    command.y1 = add_px(y, origin_y_);
    command.font_size = size;
    if (deferring_) {
        frame_.add_text(command, text, family);
        return;
    }
    // Drawn at once: through a list of its own, which holds the strings.
    DrawList single;
    single.add_text(command, text, family);
    execute(single, single.commands().front());
    drawn_ = false;
    shown_ = false;
}

void Renderer::draw_image(int x, int y, int w, int h, const std::shared_ptr<Image>& image) {
    if (!target_dc_ || !image || !image->native() || gdiplus_token_ == 0) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::image;
    command.x1 = add_px(x, origin_x_);
    command.y1 = add_px(y, origin_y_);
    command.x2 = w;
    command.y2 = h;
    command.picture = image->content_id();
    if (deferring_) {
        frame_.add_image(command, image);
        return;
    }
    DrawList single;
    single.add_image(command, image);
    execute(single, single.commands().front());
    drawn_ = false;
    shown_ = false;
}

void Renderer::push_offset(int dx, int dy) {
    saved_origins_.emplace_back(origin_x_, origin_y_);
    origin_x_ = add_px(origin_x_, dx);
    origin_y_ = add_px(origin_y_, dy);
}

void Renderer::pop_offset() {
    if (saved_origins_.empty()) return;
    origin_x_ = saved_origins_.back().first;
    origin_y_ = saved_origins_.back().second;
    saved_origins_.pop_back();
}

void Renderer::push_clip(int x, int y, int w, int h) {
    if (!target_dc_) return;
    ++clip_depth_;
    emit(box_call(DrawCommand::Kind::push_clip, x, y, w, h));
}

void Renderer::pop_clip() {
    if (!target_dc_ || clip_depth_ <= 0) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::pop_clip;
    emit(command);
    --clip_depth_;
}

}  // namespace orvalume::graphics
