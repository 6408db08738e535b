// Window DCs: drawing and BitBlt into a DC made for a window end up in the
// window's presented surface, clipped to it, and each change is presented.
#include "../../src/wincompat/src/common/shared.h"
#include "gdi_test_support.h"

using namespace gdi_test;

namespace wincompat {
// Hooks of the stand-in for the window side (common/pending_window_side.cpp).
void pending_set_window_surface(HWND hwnd, std::shared_ptr<WindowSurface> surface);
int pending_present_count(HWND hwnd);
}  // namespace wincompat

TEST(GdiWindowDc, BitBltAndDrawingLandInThePresentedSurface) {
    auto hwnd = reinterpret_cast<HWND>(0x5150);
    auto surface = std::make_shared<wincompat::WindowSurface>();
    surface->width = 16;
    surface->height = 12;
    surface->pixels.assign(16 * 12, 0);
    wincompat::pending_set_window_surface(hwnd, surface);
    EXPECT_EQ(wincompat::create_window_dc(reinterpret_cast<HWND>(0x5151)), nullptr);  // no such window

    HDC dc = wincompat::create_window_dc(hwnd);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 16);
    int presents = wincompat::pending_present_count(hwnd);

    MemoryCanvas back(20, 20, rgb(0x12, 0x34, 0x56));
    back.fill(0, 0, 4, 4, rgb(255, 0, 0));
    ASSERT_TRUE(BitBlt(dc, 2, 3, 20, 20, back.dc(), 0, 0, SRCCOPY));  // runs past the window's edge
    EXPECT_EQ(wincompat::pending_present_count(hwnd), presents + 1);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint32_t expected = x < 2 || y < 3 ? 0u : (x < 6 && y < 7) ? 0xFF0000u : 0x123456u;
            ASSERT_EQ(surface->pixels[static_cast<std::size_t>(y) * 16 + x], expected) << x << "," << y;
        }
    EXPECT_EQ(GetPixel(dc, 2, 3), rgb(255, 0, 0));

    RECT rect{0, 0, 1, 1};
    HBRUSH brush = CreateSolidBrush(rgb(0, 0, 255));
    EXPECT_NE(FillRect(dc, &rect, brush), 0);
    DeleteObject(brush);
    EXPECT_EQ(surface->pixels[0], 0x0000FFu);
    EXPECT_EQ(wincompat::pending_present_count(hwnd), presents + 2);

    HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    EXPECT_EQ(SelectObject(dc, bitmap), nullptr);  // a window DC draws on the window only
    EXPECT_TRUE(DeleteObject(bitmap));
    wincompat::release_window_dc(dc);
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
}
