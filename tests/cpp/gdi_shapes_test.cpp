// Pixel coverage of the GDI primitives on a memory DC, computed from the
// geometry: rectangles are [left, right) x [top, bottom), shapes stay inside
// their box, lines leave out their end point.
#include <cmath>
#include <limits>
#include <numbers>

#include "gdi_test_support.h"
#include "test_backend.h"

using namespace gdi_test;

namespace {

constexpr COLORREF white = rgb(255, 255, 255);
constexpr COLORREF red = rgb(255, 0, 0);
constexpr COLORREF blue = rgb(0, 0, 255);
constexpr COLORREF green = rgb(0, 160, 0);

bool inside(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }

}  // namespace

TEST(GdiShapes, FillRectCoversExactlyItsRectangle) {
    // The right and bottom sides are left out, also when they lie left of or
    // above the others: an inverted rectangle fills one past them up to and
    // including its left and top sides.
    struct Case { RECT rect; RECT painted; };
    const Case cases[] = {{{3, 4, 17, 9}, {3, 4, 17, 9}},   {{0, 0, 1, 1}, {0, 0, 1, 1}},
                          {{5, 5, 5, 9}, {0, 0, 0, 0}},     {{9, 9, 4, 4}, {5, 5, 10, 10}},
                          {{-5, 10, 6, 40}, {-5, 10, 6, 40}}, {{3, 12, 8, 6}, {3, 7, 8, 13}}};
    for (const Case& c : cases) {
        MemoryCanvas canvas(24, 24);
        HBRUSH brush = CreateSolidBrush(red);
        EXPECT_NE(FillRect(canvas.dc(), &c.rect, brush), 0);
        DeleteObject(brush);
        auto expected = [&](int x, int y) {
            return inside(x, y, c.painted.left, c.painted.top, c.painted.right, c.painted.bottom);
        };
        EXPECT_EQ(canvas.mismatches(expected, red), "") << c.rect.left << "," << c.rect.top;
    }
}

TEST(GdiShapes, RectangleOnePixelPenIsTheOutermostRingAndBrushFillsInside) {
    MemoryCanvas canvas(30, 30);
    {
        PenAndBrush tools(canvas.dc(), CreatePen(PS_SOLID, 0, red), CreateSolidBrush(blue));
        ASSERT_TRUE(Rectangle(canvas.dc(), 5, 6, 20, 16));
    }
    EXPECT_EQ(canvas.mismatches([](int x, int y) { return inside(x, y, 5, 6, 20, 16) && !inside(x, y, 6, 7, 19, 15); },
                                red),
              "");
    EXPECT_EQ(canvas.mismatches([](int x, int y) { return inside(x, y, 6, 7, 19, 15); }, blue), "");
}

TEST(GdiShapes, HollowBrushLeavesTheInteriorAlone) {
    MemoryCanvas canvas(40, 40, green);
    {
        PenAndBrush tools(canvas.dc(), CreatePen(PS_SOLID, 3, red), GetStockObject(NULL_BRUSH));
        ASSERT_TRUE(RoundRect(canvas.dc(), 4, 4, 36, 30, 8, 8));
        ASSERT_TRUE(Ellipse(canvas.dc(), 10, 10, 30, 26));
    }
    // The pen is 3 pixels wide, centred on the outermost pixels (x = 4 and
    // x = 35); the inside of the ellipse ring is never painted.
    EXPECT_EQ(canvas.at(20, 18), green);
    EXPECT_EQ(canvas.at(8, 18), green);
    EXPECT_EQ(canvas.at(2, 18), green);
    EXPECT_EQ(canvas.at(3, 18), red);
    EXPECT_EQ(canvas.at(5, 18), red);
    EXPECT_EQ(canvas.at(6, 18), green);
    EXPECT_EQ(canvas.at(34, 18), red);
    EXPECT_EQ(canvas.at(36, 18), red);
    EXPECT_EQ(canvas.at(37, 18), green);
    EXPECT_EQ(GetStockObject(NULL_BRUSH), GetStockObject(HOLLOW_BRUSH));
}

TEST(GdiShapes, RoundRectKeepsCornersAndPutsEdgesWhereGdiDoes) {
    for (int corner : {0, 8, 12, 40}) {
        MemoryCanvas canvas(40, 40);
        {
            PenAndBrush tools(canvas.dc(), CreatePen(PS_SOLID, 1, red), CreateSolidBrush(blue));
            ASSERT_TRUE(RoundRect(canvas.dc(), 5, 5, 35, 25, corner, corner));
        }
        // Nothing outside the box; the pen on the outermost pixels at the
        // middle of each edge; the brush in the centre.
        EXPECT_EQ(canvas.count([](COLORREF c) { return c != white; }),
                  canvas.count([](COLORREF c) { return c != white; }, 5, 5, 35, 25));
        EXPECT_EQ(canvas.at(20, 5), red);
        EXPECT_EQ(canvas.at(20, 24), red);
        EXPECT_EQ(canvas.at(5, 15), red);
        EXPECT_EQ(canvas.at(34, 15), red);
        EXPECT_EQ(canvas.at(20, 15), blue);
        EXPECT_EQ(canvas.at(20, 6), blue);
        bool corners_untouched = canvas.at(5, 5) == white && canvas.at(34, 5) == white && canvas.at(5, 24) == white &&
                                 canvas.at(34, 24) == white;
        // A corner diameter of 8 or more is a visible radius of at least 4.
        EXPECT_EQ(corners_untouched, corner >= 8) << "corner " << corner;
        if (corner == 0) {
            EXPECT_EQ(canvas.at(5, 5), red);
        }
    }
}

TEST(GdiShapes, RoundRectCornerArcHasHalfTheGivenSize) {
    MemoryCanvas canvas(60, 60);
    {
        PenAndBrush tools(canvas.dc(), CreatePen(PS_SOLID, 1, red), CreateSolidBrush(red));
        ASSERT_TRUE(RoundRect(canvas.dc(), 0, 0, 60, 60, 20, 20));
    }
    // Visible radius 10: the top row is painted from x = 10 - (a little) on,
    // and the diagonal pixel at distance 10 from the arc centre is not.
    int first = 0;
    while (first < 60 && canvas.at(first, 0) != red) ++first;
    EXPECT_GE(first, 6);
    EXPECT_LE(first, 10);
    EXPECT_EQ(canvas.at(2, 2), white);
    EXPECT_EQ(canvas.at(4, 4), red);
}

TEST(GdiShapes, EllipseStaysInsideItsBoxAndTouchesEveryEdge) {
    MemoryCanvas canvas(50, 50);
    {
        PenAndBrush tools(canvas.dc(), CreatePen(PS_SOLID, 1, red), CreateSolidBrush(blue));
        ASSERT_TRUE(Ellipse(canvas.dc(), 10, 12, 40, 32));
    }
    auto painted = [](COLORREF c) { return c != white; };
    EXPECT_EQ(canvas.count(painted), canvas.count(painted, 10, 12, 40, 32));
    EXPECT_EQ(canvas.at(25, 12), red);
    EXPECT_EQ(canvas.at(25, 31), red);
    EXPECT_EQ(canvas.at(10, 22), red);
    EXPECT_EQ(canvas.at(39, 22), red);
    EXPECT_EQ(canvas.at(25, 22), blue);
    EXPECT_EQ(canvas.at(10, 12), white);
    EXPECT_EQ(canvas.at(39, 31), white);
    // Roughly pi/4 of the box.
    double area = canvas.count(painted);
    EXPECT_NEAR(area / (30.0 * 20.0), std::numbers::pi / 4, 0.06);
}

TEST(GdiShapes, LineToLeavesOutItsEndPointAndMovesThePosition) {
    struct Case { int x0, y0, x1, y1; };
    for (const Case& c : {Case{10, 10, 20, 10}, Case{4, 3, 4, 15}, Case{20, 20, 5, 20}, Case{2, 2, 12, 12}}) {
        MemoryCanvas canvas(30, 30);
        HPEN pen = CreatePen(PS_SOLID, 1, red);
        HGDIOBJ old = SelectObject(canvas.dc(), pen);
        POINT previous{-1, -1};
        ASSERT_TRUE(MoveToEx(canvas.dc(), c.x0, c.y0, &previous));
        EXPECT_EQ(previous.x, 0);
        ASSERT_TRUE(LineTo(canvas.dc(), c.x1, c.y1));
        SelectObject(canvas.dc(), old);
        DeleteObject(pen);
        int steps = std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0));
        auto on_line = [&](int x, int y) {
            for (int i = 0; i < steps; ++i)
                if (x == c.x0 + (c.x1 - c.x0) * i / steps && y == c.y0 + (c.y1 - c.y0) * i / steps) return true;
            return false;
        };
        EXPECT_EQ(canvas.mismatches(on_line, red), "") << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
        MoveToEx(canvas.dc(), 0, 0, &previous);
        EXPECT_EQ(previous.x, c.x1);
        EXPECT_EQ(previous.y, c.y1);
    }
}

TEST(GdiShapes, WidePenIsCentredOnTheLine) {
    MemoryCanvas canvas(40, 40);
    HPEN pen = CreatePen(PS_SOLID, 5, red);
    HGDIOBJ old = SelectObject(canvas.dc(), pen);
    MoveToEx(canvas.dc(), 10, 20, nullptr);
    LineTo(canvas.dc(), 30, 20);
    SelectObject(canvas.dc(), old);
    DeleteObject(pen);
    for (int y = 18; y <= 22; ++y) EXPECT_EQ(canvas.at(20, y), red) << y;
    EXPECT_EQ(canvas.at(20, 17), white);
    EXPECT_EQ(canvas.at(20, 23), white);
}

TEST(GdiShapes, SaveDcIntersectClipRectAndRestoreDcNest) {
    ORVALUME_SKIP_ON_WINDOWS("GetPixel outside the clip region answers the pixel there; Win32 documents CLR_INVALID, as our layer answers");
    MemoryCanvas canvas(40, 40);
    HDC dc = canvas.dc();
    auto fill_all = [&](COLORREF color) { canvas.fill(0, 0, 40, 40, color); };
    EXPECT_EQ(SaveDC(dc), 1);
    EXPECT_EQ(IntersectClipRect(dc, 5, 5, 30, 30), SIMPLEREGION);
    SetTextColor(dc, red);
    EXPECT_EQ(SaveDC(dc), 2);
    EXPECT_EQ(IntersectClipRect(dc, 20, 0, 40, 25), SIMPLEREGION);
    fill_all(blue);
    EXPECT_EQ(canvas.mismatches([](int x, int y) { return inside(x, y, 20, 5, 30, 25); }, blue), "");
    EXPECT_EQ(GetPixel(dc, 10, 10), CLR_INVALID);  // outside the clip
    EXPECT_EQ(SaveDC(dc), 3);
    EXPECT_EQ(IntersectClipRect(dc, 0, 0, 10, 10), NULLREGION);
    fill_all(green);
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(canvas.at(25, 10), blue);

    EXPECT_TRUE(RestoreDC(dc, -1));
    fill_all(green);
    EXPECT_EQ(canvas.mismatches([](int x, int y) { return inside(x, y, 5, 5, 30, 30); }, green), "");
    EXPECT_EQ(SetTextColor(dc, 0), red);

    EXPECT_TRUE(RestoreDC(dc, 1));  // back to the first save: no clip, black text
    EXPECT_EQ(SetTextColor(dc, 0), 0u);
    fill_all(red);
    EXPECT_EQ(canvas.count([](COLORREF c) { return c == red; }), 40 * 40);
    EXPECT_FALSE(RestoreDC(dc, -1));  // nothing saved any more
}

TEST(GdiObjects, SelectionDeletionAndStockObjects) {
    ORVALUME_SKIP_ON_WINDOWS("a memory DC reports the screen size for HORZRES and VERTRES, and deleting a selected bitmap succeeds (Win32 documents failure, as our layer does)");
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 6);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ stock_bitmap = SelectObject(dc, bitmap);
    EXPECT_NE(stock_bitmap, nullptr);  // the 1x1 monochrome bitmap of a new DC
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 8);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 6);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetPixel(dc, 7, 5), 0u);  // a new bitmap is black
    EXPECT_EQ(GetPixel(dc, 8, 0), CLR_INVALID);

    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(other, bitmap), nullptr);  // already in `dc`
    EXPECT_FALSE(DeleteObject(bitmap));               // still selected
    HPEN pen = CreatePen(PS_SOLID, 2, red);
    HGDIOBJ old_pen = SelectObject(dc, pen);
    EXPECT_EQ(old_pen, GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, old_pen), pen);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen));  // already gone
    EXPECT_FALSE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(SelectObject(dc, stock_bitmap), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkColor(dc, 0), white);
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 0, 5), nullptr);
}

// Pens and brushes made and deleted in turn, as every drawing call of the
// renderer does: each draws as it was made, whatever was deleted before it
// (a null pen before a solid one, a red brush before a blue one).
TEST(GdiObjects, PensAndBrushesMadeAfterDeletedOnesDrawAsMade) {
    MemoryCanvas canvas(20, 10);
    for (int round = 0; round < 3; ++round) {
        DeleteObject(CreatePen(PS_NULL, 1, 0));
        DeleteObject(CreateSolidBrush(red));
        const COLORREF pen_color = round == 1 ? blue : green;
        {
            PenAndBrush tools(canvas.dc(), CreatePen(PS_SOLID, 1, pen_color), CreateSolidBrush(blue));
            ASSERT_TRUE(Rectangle(canvas.dc(), 2, 2, 12, 8));
        }
        EXPECT_EQ(canvas.at(2, 5), pen_color) << round;
        EXPECT_EQ(canvas.at(6, 5), blue) << round;
    }
}

TEST(GdiBitBlt, CopiesExactlyTheRectangleOnTheSource) {
    MemoryCanvas source(20, 20, blue);
    source.fill(2, 3, 7, 9, red);
    MemoryCanvas dest(30, 30);
    ASSERT_TRUE(BitBlt(dest.dc(), 10, 12, 8, 8, source.dc(), 0, 0, SRCCOPY));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            COLORREF expected = !inside(x, y, 10, 12, 18, 20)          ? white
                                : inside(x - 10, y - 12, 2, 3, 7, 9) ? red
                                                                        : blue;
            ASSERT_EQ(dest.at(x, y), expected) << x << "," << y;
        }
    // Source pixels past its edge copy nothing.
    MemoryCanvas edge(30, 30);
    ASSERT_TRUE(BitBlt(edge.dc(), 0, 0, 30, 30, source.dc(), 15, 15, SRCCOPY));
    EXPECT_EQ(edge.mismatches([](int x, int y) { return inside(x, y, 0, 0, 5, 5); }, blue), "");
    ORVALUME_SKIP_ON_WINDOWS("BitBlt takes every ternary raster operation; our layer only SRCCOPY");
    EXPECT_FALSE(BitBlt(edge.dc(), 0, 0, 5, 5, source.dc(), 0, 0, 0x00EE0086));
}

// Coordinates anywhere in the int range paint what lies on the surface and
// nothing else, without overflow and without walking the whole line.
TEST(GdiShapes, ExtremeCoordinatesPaintTheirVisiblePart) {
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    {
        MemoryCanvas canvas(16, 16);
        HBRUSH brush = CreateSolidBrush(red);
        const RECT all{lo, lo, hi, hi};
        FillRect(canvas.dc(), &all, brush);
        DeleteObject(brush);
        EXPECT_EQ(canvas.mismatches([](int, int) { return true; }, red), "");
    }
    {
        // The diagonal y = x crosses the surface: exactly its pixels are painted.
        MemoryCanvas canvas(16, 16);
        PenAndBrush tools(canvas.dc(), CreatePen(PS_SOLID, 1, red), GetStockObject(NULL_BRUSH));
        MoveToEx(canvas.dc(), lo + 1, lo + 1, nullptr);
        LineTo(canvas.dc(), hi, hi);
        EXPECT_EQ(canvas.mismatches([](int x, int y) { return x == y; }, red), "");
    }
    {
        // A horizontal line from far left to far right through row 5.
        MemoryCanvas canvas(16, 16);
        PenAndBrush tools(canvas.dc(), CreatePen(PS_SOLID, 3, red), GetStockObject(NULL_BRUSH));
        MoveToEx(canvas.dc(), lo, 5, nullptr);
        LineTo(canvas.dc(), hi, 5);
        EXPECT_EQ(canvas.mismatches([](int, int y) { return y >= 4 && y <= 6; }, red), "");
    }
    {
        // A rectangle far larger than the surface: its pen ring lies outside,
        // its brush covers everything.
        MemoryCanvas canvas(16, 16);
        PenAndBrush tools(canvas.dc(), CreatePen(PS_SOLID, 1, red), CreateSolidBrush(blue));
        Rectangle(canvas.dc(), lo, lo, hi, hi);
        EXPECT_EQ(canvas.mismatches([](int, int) { return true; }, blue), "");
    }
}

TEST(GdiShapes, AShapeCutByTheSurfaceEdgeKeepsThePixelsItHasOnALargerSurface) {
    // The surface only cuts: the part of a shape that lies on a small
    // surface is the same as that part on a large one.
    enum class Kind { rectangle, ellipse, round_rect };
    struct Case { Kind kind; int pen; RECT box; };
    const Case cases[] = {
        {Kind::round_rect, 1, {12, 5, 52, 30}}, {Kind::round_rect, 2, {12, 5, 52, 30}},
        {Kind::round_rect, 3, {-10, -6, 30, 20}}, {Kind::ellipse, 1, {12, 5, 52, 30}},
        {Kind::ellipse, 2, {-10, 8, 30, 50}},     {Kind::rectangle, 2, {12, 5, 52, 30}},
    };
    for (const Case& c : cases) {
        auto paint = [&](MemoryCanvas& canvas) {
            PenAndBrush tools(canvas.dc(), CreatePen(PS_SOLID, c.pen, red), CreateSolidBrush(blue));
            const RECT& b = c.box;
            if (c.kind == Kind::rectangle) Rectangle(canvas.dc(), b.left, b.top, b.right, b.bottom);
            if (c.kind == Kind::ellipse) Ellipse(canvas.dc(), b.left, b.top, b.right, b.bottom);
            if (c.kind == Kind::round_rect) RoundRect(canvas.dc(), b.left, b.top, b.right, b.bottom, 12, 12);
        };
        MemoryCanvas small(32, 24), large(80, 60);
        paint(small);
        paint(large);
        int differing = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x) differing += small.at(x, y) != large.at(x, y);
        EXPECT_EQ(differing, 0) << "shape " << static_cast<int>(c.kind) << ", pen " << c.pen << ", box "
                                << c.box.left << "," << c.box.top;
    }
}
