// Window DCs: drawing and BitBlt into a window's DC end up in its presented
// pixels, cut to the client area, and each change is presented.
#include "gdi_test_support.h"
#include "wincompat_test_support.h"

using namespace gdi_test;

class GdiWindowDc : public wct_support::WindowTest {};

TEST_F(GdiWindowDc, BitBltAndDrawingLandInThePresentedSurface) {
    HWND hwnd = window(16, 12);
    HDC dc = GetDC(hwnd);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 16);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 12);
    long presents = wct_present_count(hwnd);

    MemoryCanvas back(20, 20, rgb(0x12, 0x34, 0x56));
    back.fill(0, 0, 4, 4, rgb(255, 0, 0));
    ASSERT_TRUE(BitBlt(dc, 2, 3, 20, 20, back.dc(), 0, 0, SRCCOPY));  // runs past the window's edge
    EXPECT_EQ(wct_present_count(hwnd), presents + 1);
    std::uint32_t before_x = wct_get_pixel(hwnd, 1, 5), before_y = wct_get_pixel(hwnd, 5, 2);
    for (int y = 3; y < 12; ++y)
        for (int x = 2; x < 16; ++x) {
            std::uint32_t expected = (x < 6 && y < 7) ? 0xFF0000u : 0x123456u;
            ASSERT_EQ(wct_get_pixel(hwnd, x, y), expected) << x << "," << y;
        }
    EXPECT_NE(before_x, 0x123456u);  // left of and above the copy: untouched
    EXPECT_NE(before_y, 0x123456u);
    EXPECT_EQ(GetPixel(dc, 2, 3), rgb(255, 0, 0));

    RECT rect{0, 0, 1, 1};
    HBRUSH brush = CreateSolidBrush(rgb(0, 0, 255));
    EXPECT_NE(FillRect(dc, &rect, brush), 0);
    DeleteObject(brush);
    EXPECT_EQ(wct_get_pixel(hwnd, 0, 0), 0x0000FFu);
    EXPECT_EQ(wct_present_count(hwnd), presents + 2);

    HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    EXPECT_EQ(SelectObject(dc, bitmap), nullptr);  // a window DC draws on the window only
    EXPECT_TRUE(DeleteObject(bitmap));
    ReleaseDC(hwnd, dc);
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
}
