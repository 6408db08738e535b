// gdi_test_support.h — a memory DC with a bitmap of its own for the drawing
// tests, and pixel-counting helpers.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/win32_api.h"

namespace gdi_test {

constexpr COLORREF rgb(int r, int g, int b) { return static_cast<COLORREF>(r | (g << 8) | (b << 16)); }

// A width x height bitmap in its own memory DC, first filled with `background`.
class MemoryCanvas {
public:
    MemoryCanvas(int width, int height, COLORREF background = rgb(255, 255, 255)) : width_(width), height_(height) {
        // The bitmap is made compatible with the screen: a new memory DC holds a
        // 1x1 monochrome bitmap, and a bitmap compatible with it is monochrome.
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        original_ = SelectObject(dc_, bitmap_);
        fill(0, 0, width, height, background);
    }
    ~MemoryCanvas() {
        SelectObject(dc_, original_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    HDC dc() const { return dc_; }
    HGDIOBJ original() const { return original_; }
    int width() const { return width_; }
    int height() const { return height_; }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }

    void fill(int left, int top, int right, int bottom, COLORREF color) {
        HBRUSH brush = CreateSolidBrush(color);
        RECT rect{left, top, right, bottom};
        FillRect(dc_, &rect, brush);
        DeleteObject(brush);
    }

    // Pixels for which `wanted(x, y)` and the colour test disagree, as
    // "x,y" listings for the failure message (empty when all agree).
    std::string mismatches(const std::function<bool(int, int)>& expected_painted, COLORREF painted) const {
        std::string out;
        int shown = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if ((at(x, y) == painted) != expected_painted(x, y) && shown++ < 12)
                    out += std::to_string(x) + "," + std::to_string(y) + " ";
        return out;
    }

    int count(const std::function<bool(COLORREF)>& test, int left = 0, int top = 0, int right = -1,
              int bottom = -1) const {
        if (right < 0) right = width_;
        if (bottom < 0) bottom = height_;
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += test(at(x, y)) ? 1 : 0;
        return n;
    }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ original_ = nullptr;
};

// Selects a pen and a brush for one drawing and puts the previous ones back.
class PenAndBrush {
public:
    PenAndBrush(HDC dc, HPEN pen, HGDIOBJ brush) : dc_(dc), pen_(pen) {
        old_pen_ = SelectObject(dc, pen);
        old_brush_ = SelectObject(dc, brush);
    }
    ~PenAndBrush() {
        SelectObject(dc_, old_pen_);
        HGDIOBJ brush = SelectObject(dc_, old_brush_);
        DeleteObject(pen_);
        DeleteObject(brush);  // refused for the stock hollow brush, as intended
    }
    PenAndBrush(const PenAndBrush&) = delete;
    PenAndBrush& operator=(const PenAndBrush&) = delete;

private:
    HDC dc_;
    HPEN pen_;
    HGDIOBJ old_pen_, old_brush_;
};

}  // namespace gdi_test
