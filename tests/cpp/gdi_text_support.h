// gdi_text_support.h — fonts and ink for the text tests: CreateFontW with
// the parameters the engine passes, the bounding box and mask of what a
// drawing painted, and a string's advance as the cell box that OPAQUE mode
// fills.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "gdi_test_support.h"

namespace gdi_test {

constexpr COLORREF white = rgb(255, 255, 255);
constexpr COLORREF black = rgb(0, 0, 0);
constexpr COLORREF red = rgb(255, 0, 0);
constexpr COLORREF blue = rgb(0, 0, 255);

inline HFONT make_font(int height, const char16_t* face, int weight = FW_NORMAL) {
    return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

struct Ink {
    int count = 0;
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // bounding box, exclusive right/bottom
};

// Pixels that differ from white.
inline Ink ink_of(const MemoryCanvas& canvas) {
    Ink ink;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.at(x, y) != white) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
    return ink;
}

// Draws `text` in black on white, transparent, at (x, y) with `font` (null:
// the DC's default).
inline void draw_into(MemoryCanvas& canvas, const std::string& text, HFONT font, int x = 4, int y = 4) {
    SetBkMode(canvas.dc(), TRANSPARENT);
    HGDIOBJ old = font ? SelectObject(canvas.dc(), font) : nullptr;
    EXPECT_TRUE(TextOutA(canvas.dc(), x, y, text.data(), static_cast<int>(text.size())));
    if (old) SelectObject(canvas.dc(), old);
}

inline Ink draw(const std::string& text, HFONT font, int width = 300, int height = 60) {
    MemoryCanvas canvas(width, height);
    draw_into(canvas, text, font);
    return ink_of(canvas);
}

// The width of the box that OPAQUE mode fills behind `text` drawn at x = 0:
// the text's advance.
inline int advance_of(const std::string& text, HFONT font) {
    MemoryCanvas canvas(800, 80);
    SetBkColor(canvas.dc(), blue);
    SetTextColor(canvas.dc(), white);  // the glyphs leave the box's own colour only where they are not
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    TextOutA(canvas.dc(), 0, 4, text.data(), static_cast<int>(text.size()));
    SelectObject(canvas.dc(), old);
    int right = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.at(x, y) == blue) right = std::max(right, x + 1);
    return right;
}

// Which pixels of the rectangle differ from white, row by row.
inline std::vector<bool> ink_mask(const MemoryCanvas& canvas, int left, int top, int right, int bottom) {
    std::vector<bool> mask;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) mask.push_back(canvas.at(x, y) != white);
    return mask;
}

// Inked in both / inked in either; 1 for two empty masks.
inline double overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    int both = 0, either = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either == 0 ? 1.0 : static_cast<double>(both) / either;
}

}  // namespace gdi_test
