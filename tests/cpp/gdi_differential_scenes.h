// gdi_differential_scenes.h — the table of drawing scenes that our layer and
// Windows must paint alike: each names its canvas, background and the bounds
// its geometry allows, and paints with plain GDI calls. Text scenes are
// compared by their ink box.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "gdi_test_support.h"
#include "platform/utf.h"

namespace gdi_differential {

using gdi_test::MemoryCanvas;
using gdi_test::PenAndBrush;
using gdi_test::rgb;

constexpr COLORREF white = rgb(255, 255, 255);
constexpr COLORREF red = rgb(255, 0, 0);
constexpr COLORREF blue = rgb(0, 0, 255);
constexpr COLORREF green = rgb(0, 160, 0);

struct Picture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct Scene {
    std::string name;
    int width, height;
    RECT bounds;  // nothing may be painted outside
    std::function<void(HDC)> paint;
    COLORREF background = white;
};

inline Picture draw(const Scene& scene) {
    MemoryCanvas canvas(scene.width, scene.height, scene.background);
    scene.paint(canvas.dc());
    Picture p{scene.width, scene.height, {}};
    p.pixels.reserve(static_cast<std::size_t>(scene.width) * scene.height);
    for (int y = 0; y < scene.height; ++y)
        for (int x = 0; x < scene.width; ++x) p.pixels.push_back(canvas.at(x, y));
    return p;
}

inline RECT inflated(RECT r, int by) { return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by}; }

enum class Shape { rectangle, round_rect, ellipse };

// One closed shape in a pen of `pen_width` (0: the null pen), filled blue
// or hollow; a round rectangle's corner is corner x corner_h (0: as wide).
inline Scene shape_scene(const std::string& name, Shape shape, RECT box, int corner, int pen_width, bool filled,
                         int corner_h = 0) {
    const auto paint = [=](HDC dc) {
        HPEN pen = pen_width > 0 ? CreatePen(PS_SOLID, pen_width, red) : static_cast<HPEN>(GetStockObject(NULL_PEN));
        PenAndBrush tools(dc, pen,
                          filled ? static_cast<HGDIOBJ>(CreateSolidBrush(blue)) : GetStockObject(NULL_BRUSH));
        switch (shape) {
        case Shape::rectangle: Rectangle(dc, box.left, box.top, box.right, box.bottom); break;
        case Shape::round_rect:
            RoundRect(dc, box.left, box.top, box.right, box.bottom, corner, corner_h ? corner_h : corner);
            break;
        case Shape::ellipse: Ellipse(dc, box.left, box.top, box.right, box.bottom); break;
        }
    };
    // A centred pen reaches half its width past the outline.
    const RECT normal{std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
                      std::max(box.top, box.bottom)};
    return Scene{name, 48, 40, inflated(normal, pen_width / 2 + 1), paint};
}

inline Scene line_scene(const std::string& name, POINT from, POINT to, int pen_width) {
    const auto paint = [=](HDC dc) {
        PenAndBrush tools(dc, CreatePen(PS_SOLID, pen_width, red), GetStockObject(NULL_BRUSH));
        MoveToEx(dc, from.x, from.y, nullptr);
        LineTo(dc, to.x, to.y);
    };
    const RECT box{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1,
                   std::max(from.y, to.y) + 1};
    return Scene{name, 48, 40, inflated(box, pen_width / 2 + 1), paint};
}

inline std::vector<Scene> scenes() {
    std::vector<Scene> all;
    const RECT whole{0, 0, 48, 40};
    for (int pen = 1; pen <= 4; ++pen) {
        const std::string p = "_pen" + std::to_string(pen);
        for (bool filled : {true, false}) {
            const std::string f = filled ? "_filled" : "_hollow";
            all.push_back(shape_scene("rectangle" + p + f, Shape::rectangle, {6, 5, 30, 23}, 0, pen, filled));
            all.push_back(shape_scene("roundrect6" + p + f, Shape::round_rect, {6, 5, 34, 27}, 6, pen, filled));
            all.push_back(shape_scene("roundrect11" + p + f, Shape::round_rect, {5, 6, 40, 33}, 11, pen, filled));
            all.push_back(shape_scene("ellipse" + p + f, Shape::ellipse, {6, 5, 35, 26}, 0, pen, filled));
            all.push_back(shape_scene("circle" + p + f, Shape::ellipse, {10, 10, 30, 30}, 0, pen, filled));
        }
        all.push_back(shape_scene("small_ellipse" + p, Shape::ellipse, {4, 4, 11, 10}, 0, pen, true));
        all.push_back(shape_scene("roundrect_big_corner" + p, Shape::round_rect, {8, 6, 30, 20}, 60, pen, true));
        all.push_back(line_scene("line_right" + p, {8, 8}, {36, 8}, pen));
        all.push_back(line_scene("line_down" + p, {8, 8}, {8, 30}, pen));
        all.push_back(line_scene("line_diagonal" + p, {8, 8}, {36, 30}, pen));
        all.push_back(line_scene("line_back_up" + p, {36, 30}, {8, 12}, pen));
        all.push_back(line_scene("line_steep" + p, {20, 4}, {23, 35}, pen));
    }
    // Ellipses of odd and even sizes, narrow, flat and nearly round, whose
    // curves step differently; round rectangles with corners wider than
    // tall, cut to the box, and too small to round anything.
    struct Sized {
        const char* name;
        Shape shape;
        RECT box;
        int corner, corner_h;
    };
    const Sized sized[] = {
        {"ellipse_5x9", Shape::ellipse, {20, 10, 25, 19}, 0, 0},   {"ellipse_4x9", Shape::ellipse, {20, 10, 24, 19}, 0, 0},
        {"ellipse_6x15", Shape::ellipse, {20, 10, 26, 25}, 0, 0},  {"ellipse_7x7", Shape::ellipse, {20, 10, 27, 17}, 0, 0},
        {"ellipse_8x8", Shape::ellipse, {20, 10, 28, 18}, 0, 0},   {"ellipse_9x4", Shape::ellipse, {20, 10, 29, 14}, 0, 0},
        {"ellipse_13x24", Shape::ellipse, {10, 6, 23, 30}, 0, 0},  {"ellipse_16x35", Shape::ellipse, {10, 2, 26, 37}, 0, 0},
        {"ellipse_38x34", Shape::ellipse, {4, 2, 42, 36}, 0, 0},   {"ellipse_40x14", Shape::ellipse, {3, 10, 43, 24}, 0, 0},
        {"ellipse_2x5", Shape::ellipse, {20, 10, 22, 15}, 0, 0},   {"ellipse_5x2", Shape::ellipse, {20, 10, 25, 12}, 0, 0},
        {"roundrect_wide_corner", Shape::round_rect, {6, 8, 30, 22}, 9, 5},
        {"roundrect_tall_corner", Shape::round_rect, {6, 8, 30, 32}, 7, 13},
        {"roundrect_corner_past_box", Shape::round_rect, {8, 10, 32, 20}, 30, 6},
        {"roundrect_corner_2", Shape::round_rect, {8, 10, 32, 20}, 2, 2},
        {"rectangle_1x1", Shape::rectangle, {20, 20, 21, 21}, 0, 0},
    };
    for (const Sized& c : sized) {
        for (int pen : {1, 3}) {
            const std::string p = "_pen" + std::to_string(pen);
            all.push_back(shape_scene(c.name + p + "_filled", c.shape, c.box, c.corner, pen, true, c.corner_h));
            all.push_back(shape_scene(c.name + p + "_hollow", c.shape, c.box, c.corner, pen, false, c.corner_h));
        }
        all.push_back(shape_scene(c.name + std::string("_null_pen"), c.shape, c.box, c.corner, 0, true, c.corner_h));
    }
    // Wide lines at slopes that round their sides differently, both ways
    // round, and one of no length.
    for (int pen = 2; pen <= 4; ++pen) {
        const std::string p = "_pen" + std::to_string(pen);
        all.push_back(line_scene("line_shallow" + p, {6, 10}, {40, 17}, pen));
        all.push_back(line_scene("line_shallow_back" + p, {40, 17}, {6, 10}, pen));
        all.push_back(line_scene("line_up_right" + p, {6, 30}, {40, 21}, pen));
        all.push_back(line_scene("line_near_diagonal" + p, {6, 6}, {34, 32}, pen));
        all.push_back(line_scene("line_steep_left" + p, {30, 4}, {22, 36}, pen));
        all.push_back(line_scene("line_point" + p, {20, 20}, {20, 20}, pen));
    }
    all.push_back(shape_scene("rectangle_inverted", Shape::rectangle, {30, 23, 6, 5}, 0, 1, true));
    all.push_back(shape_scene("ellipse_empty", Shape::ellipse, {10, 10, 10, 30}, 0, 1, true));
    all.push_back(Scene{"fill_rect", 48, 40, {3, 4, 17, 9}, [](HDC dc) {
                            HBRUSH brush = CreateSolidBrush(red);
                            const RECT r{3, 4, 17, 9};
                            FillRect(dc, &r, brush);
                            DeleteObject(brush);
                        }});
    all.push_back(Scene{"fill_rect_inverted", 48, 40, whole, [](HDC dc) {
                            HBRUSH brush = CreateSolidBrush(red);
                            const RECT r{20, 20, 6, 8};
                            FillRect(dc, &r, brush);
                            DeleteObject(brush);
                        }});
    // Shapes that cross the surface's edges, at negative coordinates too.
    all.push_back(shape_scene("rectangle_past_top_left", Shape::rectangle, {-10, -6, 14, 12}, 0, 3, true));
    all.push_back(shape_scene("ellipse_past_bottom_right", Shape::ellipse, {30, 20, 60, 50}, 0, 2, true));
    all.push_back(line_scene("line_across", {-20, 5}, {60, 30}, 1));
    // Clips: a shape across a clip rectangle, then a nested clip, restored.
    all.push_back(Scene{"clip_nested", 48, 40, {10, 10, 30, 25}, [](HDC dc) {
                            SaveDC(dc);
                            IntersectClipRect(dc, 10, 10, 30, 25);
                            {
                                PenAndBrush tools(dc, CreatePen(PS_SOLID, 2, red), CreateSolidBrush(blue));
                                Ellipse(dc, 4, 4, 36, 32);
                            }
                            SaveDC(dc);
                            IntersectClipRect(dc, 20, 0, 48, 18);
                            {
                                PenAndBrush tools(dc, CreatePen(PS_SOLID, 1, green), CreateSolidBrush(green));
                                Rectangle(dc, 0, 0, 48, 40);
                            }
                            RestoreDC(dc, -1);
                            MoveToEx(dc, 0, 24, nullptr);
                            {
                                PenAndBrush tools(dc, CreatePen(PS_SOLID, 3, red), GetStockObject(NULL_BRUSH));
                                LineTo(dc, 48, 24);
                            }
                            RestoreDC(dc, -1);
                        }});
    // BitBlt: a patterned source copied with an offset, partly past the
    // source's edge and partly past the destination's.
    all.push_back(Scene{"bitblt", 48, 40, whole, [](HDC dc) {
                            MemoryCanvas source(20, 16, blue);
                            source.fill(2, 3, 7, 9, red);
                            source.fill(12, 0, 20, 4, green);
                            BitBlt(dc, 6, 5, 20, 16, source.dc(), 0, 0, SRCCOPY);
                            BitBlt(dc, 30, 20, 30, 30, source.dc(), 10, 8, SRCCOPY);
                            BitBlt(dc, -4, 30, 12, 12, source.dc(), 0, 0, SRCCOPY);
                        }});
    return all;
}

// Text: drawn at a known point, compared by the box of its ink.
struct TextScene {
    std::string name;
    std::string face;
    int height;  // CreateFontW's height: negative = em height in pixels
    std::string text;
    int x, y;
    int tolerance;  // pixels each edge of the ink box may differ by
};

struct InkBox {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool inked() const { return right > left && bottom > top; }
    std::string to_text() const {
        return std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(right) + " " +
               std::to_string(bottom);
    }
    static InkBox from_text(const std::string& line) {
        InkBox box;
        std::istringstream(line) >> box.left >> box.top >> box.right >> box.bottom;
        return box;
    }
};

inline std::vector<TextScene> text_scenes() {
    return {
        {"text_hg_21", "DejaVu Sans", -21, "Hg", 5, 5, 1},
        {"text_words_16", "DejaVu Sans", -16, "Orvalume 123", 3, 10, 1},
        {"text_serif_28", "DejaVu Serif", -28, "Wave", 10, 2, 1},
        {"text_utf8_20", "DejaVu Sans", -20, "\xC3\x84\xC3\x96\xC3\x9C\xE2\x82\xAC", 4, 6, 1},
        {"text_cell_height_21", "DejaVu Sans", 21, "Mix", 2, 3, 1},
    };
}

inline InkBox measure(const TextScene& t) {
    MemoryCanvas canvas(200, 48);
    const auto face = orvalume::platform::to_utf16(t.face);
    HFONT font = CreateFontW(t.height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), rgb(0, 0, 0));
    TextOutA(canvas.dc(), t.x, t.y, t.text.data(), static_cast<int>(t.text.size()));
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
    InkBox box;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.at(x, y) != white) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

}  // namespace gdi_differential
