// graphics/renderer.cpp — the frame lifecycle (back buffer creation and
// the final copy), the GDI primitives and the origin and clip stacks.
//
// Every primitive creates its pen and brush, selects them, draws, selects
// the displaced objects back and deletes what it created.
#include "graphics/renderer.h"

#include <algorithm>
#include <climits>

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

HPEN solid_pen(int thickness, Color c) { return CreatePen(PS_SOLID, std::max(thickness, 1), to_colorref(c)); }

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
    RECT client{};
    GetClientRect(hwnd_, &client);
    // An empty client area (a minimised window) keeps the previous buffer.
    if (client.right <= client.left || client.bottom <= client.top) return;

    paint_dc_ = static_cast<HDC>(paint_dc);
    HDC window_dc = GetDC(hwnd_);
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;

    if (!memory_dc_) memory_dc_ = CreateCompatibleDC(window_dc);
    if (memory_dc_ && (!back_buffer_ || w != width_ || h != height_)) {
        HBITMAP bitmap = CreateCompatibleBitmap(window_dc, w, h);
        if (bitmap) {
            HGDIOBJ displaced = SelectObject(memory_dc_, bitmap);
            if (!original_bitmap_) original_bitmap_ = displaced;
            if (back_buffer_) DeleteObject(back_buffer_);
            back_buffer_ = bitmap;
        }
    }
    // Recorded even when the bitmap failed, so it is retried only after the
    // client size changes again.
    width_ = w;
    height_ = h;

    ReleaseDC(hwnd_, window_dc);
    target_dc_ = memory_dc_;
}

void Renderer::end_frame() {
    if (!hwnd_ || !memory_dc_) return;
    if (paint_dc_) {
        BitBlt(paint_dc_, 0, 0, width_, height_, memory_dc_, 0, 0, SRCCOPY);
    } else {
        HDC window_dc = GetDC(hwnd_);
        BitBlt(window_dc, 0, 0, width_, height_, memory_dc_, 0, 0, SRCCOPY);
        ReleaseDC(hwnd_, window_dc);
    }
    paint_dc_ = nullptr;
}

void Renderer::clear(Color c) {
    if (!target_dc_) return;
    HBRUSH brush = CreateSolidBrush(to_colorref(c));
    const RECT all{0, 0, width_, height_};
    FillRect(target_dc_, &all, brush);
    DeleteObject(brush);
}

void Renderer::fill_round_rect(int x, int y, int w, int h, Color c, int radius) {
    if (!target_dc_) return;
    const int X = add_px(x, origin_x_);
    const int Y = add_px(y, origin_y_);
    SelectedTools tools(target_dc_, solid_pen(1, c), CreateSolidBrush(to_colorref(c)), true);
    RoundRect(target_dc_, X, Y, add_px(X, w), add_px(Y, h), radius, radius);
}

void Renderer::stroke_round_rect(int x, int y, int w, int h, Color c, int radius, int thickness) {
    if (!target_dc_) return;
    const int X = add_px(x, origin_x_);
    const int Y = add_px(y, origin_y_);
    SelectedTools tools(target_dc_, solid_pen(thickness, c), hollow_brush(), false);
    RoundRect(target_dc_, X, Y, add_px(X, w), add_px(Y, h), radius, radius);
}

void Renderer::draw_line(int x1, int y1, int x2, int y2, Color c, int thickness) {
    if (!target_dc_) return;
    SelectedTools tools(target_dc_, solid_pen(thickness, c), nullptr, false);
    MoveToEx(target_dc_, add_px(x1, origin_x_), add_px(y1, origin_y_), nullptr);
    LineTo(target_dc_, add_px(x2, origin_x_), add_px(y2, origin_y_));
}

void Renderer::draw_circle(int cx, int cy, int radius, Color c, bool filled, int thickness) {
    if (!target_dc_ || radius <= 0) return;
    const int CX = add_px(cx, origin_x_);
    const int CY = add_px(cy, origin_y_);
    if (filled) {
        SelectedTools tools(target_dc_, solid_pen(1, c), CreateSolidBrush(to_colorref(c)), true);
        Ellipse(target_dc_, add_px(CX, -std::int64_t{radius}), add_px(CY, -std::int64_t{radius}), add_px(CX, radius),
                add_px(CY, radius));
    } else {
        SelectedTools tools(target_dc_, solid_pen(thickness, c), hollow_brush(), false);
        Ellipse(target_dc_, add_px(CX, -std::int64_t{radius}), add_px(CY, -std::int64_t{radius}), add_px(CX, radius),
                add_px(CY, radius));
    }
}

void Renderer::draw_text(int x, int y, const std::string& text, Color c, const std::string& family, int size) {
    if (!target_dc_) return;
    SetBkMode(target_dc_, TRANSPARENT);
    SetTextColor(target_dc_, to_colorref(c));
    HFONT font = get_font(target_dc_, family, size);

    // The UTF-8 bytes go unchanged to the narrow call, whose code page is
    // UTF-8.
    const int length = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
    const int X = add_px(x, origin_x_);
    const int Y = add_px(y, origin_y_);
    if (!font) {
        TextOutA(target_dc_, X, Y, text.data(), length);
        return;
    }
    HGDIOBJ displaced = SelectObject(target_dc_, font);
    TextOutA(target_dc_, X, Y, text.data(), length);
    if (displaced) SelectObject(target_dc_, displaced);
}

void Renderer::draw_image(int x, int y, int w, int h, const std::shared_ptr<Image>& image) {
    if (!target_dc_ || !image || !image->native() || gdiplus_token_ == 0) return;
    // The wrapper holds the graphics object (GdipCreateFromHDC) and deletes
    // it on every way out; DrawImage is GdipDrawImageRectI. Statuses are not
    // checked: a failed step draws nothing.
    Gdiplus::Graphics graphics(target_dc_);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.DrawImage(image->native(), add_px(x, origin_x_), add_px(y, origin_y_), w, h);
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
    SaveDC(target_dc_);
    ++clip_depth_;
    const int X = add_px(x, origin_x_);
    const int Y = add_px(y, origin_y_);
    IntersectClipRect(target_dc_, X, Y, add_px(X, w), add_px(Y, h));
}

void Renderer::pop_clip() {
    if (!target_dc_ || clip_depth_ <= 0) return;
    RestoreDC(target_dc_, -1);
    --clip_depth_;
}

}  // namespace orvalume::graphics
