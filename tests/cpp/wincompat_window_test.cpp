// Tests of wincompat windows: creation order and failure, destruction,
// classes, geometry, painting.
#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>

#include <unistd.h>

#include "wincompat_test_support.h"

using namespace wct_support;

// A window created hidden hears of its size only at its first show.
TEST_F(WindowTest, CreationSendsMinMaxThenNcCreateThenCreateThenSizeAtTheFirstShow) {
    // Only tag's address matters: it is passed as the create parameter and must come back in
    // WM_NCCREATE.
    int tag = 0;
    void* seen_param = nullptr;
    // Returns false so default processing still runs; it only captures lpCreateParams.
    recorder().hook = [&](HWND, UINT msg, WPARAM, LPARAM lparam, LRESULT&) {
        if (msg == WM_NCCREATE) seen_param = reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams;
        return false;
    };
    HWND hwnd = make_window(300, 200, &tag);
    ASSERT_NE(hwnd, nullptr);
    owned_.push_back(hwnd);
    // Hidden at creation, so neither WM_SHOWWINDOW nor WM_SIZE has been sent yet.
    EXPECT_EQ(recorder().messages(hwnd), (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE}));
    ShowWindow(hwnd, SW_SHOW);
    const auto msgs = recorder().messages(hwnd);
    // More messages may follow WM_SIZE after the show, so only the first five are compared.
    ASSERT_GE(msgs.size(), 5u);
    EXPECT_EQ(std::vector<UINT>(msgs.begin(), msgs.begin() + 5),
              (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW, WM_SIZE}));
    EXPECT_EQ(seen_param, &tag);
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 200);
    // seen[4] is WM_SIZE, because SetUp cleared the recorder and this is the only window;
    // MAKELPARAM puts the width in the low word and the height in the high word, 300 and 200.
    EXPECT_EQ(recorder().seen[4].lparam, MAKELPARAM(300, 200));
}

TEST_F(WindowTest, FalseFromNcCreateAbortsCreation) {
    // A FALSE answer to WM_NCCREATE must make CreateWindowExW fail.
    recorder().hook = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT& result) {
        if (msg != WM_NCCREATE) return false;
        result = FALSE;
        return true;
    };
    // The unchanged window count shows the failed creation left no half-made window behind.
    const int before = wct_window_count();
    EXPECT_EQ(make_window(), nullptr);
    EXPECT_EQ(wct_window_count(), before);
}

TEST_F(WindowTest, SecondRegistrationOfAClassFails) {
    // Forces the first registration, so the one below is the second.
    class_name();
    WNDCLASSW wc{};
    wc.lpfnWndProc = recording_proc;
    wc.lpszClassName = u"WincompatTestClass";
    EXPECT_EQ(RegisterClassW(&wc), 0);
}

TEST_F(WindowTest, DestroyDeliversDestroyThenNcDestroyAtOnceAndInvalidatesHandle) {
    // make_window rather than window(), so the handle is not in owned_ and TearDown does not
    // destroy it again.
    HWND hwnd = make_window();
    ASSERT_NE(hwnd, nullptr);
    // Cleared so that only the destruction messages are compared.
    recorder().clear();
    ASSERT_TRUE(DestroyWindow(hwnd));
    EXPECT_EQ(recorder().messages(hwnd), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(DestroyWindow(hwnd));
}

TEST_F(WindowTest, ClientSizeFollowsFrameAndLimitsClampResizes) {
    recorder().hook = [](HWND, UINT msg, WPARAM, LPARAM lparam, LRESULT&) {
        // ptMinTrackSize is an outer size: this sets a minimum outer width of 400.
        if (msg == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize.x = 400;
        return false;
    };
    HWND hwnd = window(500, 300);
    int w = 0, h = 0, ow = 0, oh = 0;
    wct_get_client_size(hwnd, &w, &h);
    wct_get_outer_size(hwnd, &ow, &oh);
    RECT r{0, 0, 500, 300};
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
    EXPECT_EQ(ow, r.right - r.left);
    EXPECT_EQ(oh, r.bottom - r.top);
    EXPECT_EQ(w, 500);
    // A user resize below the minimum outer width stops at it.
    wct_resize(hwnd, 100, 300);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    wct_get_outer_size(hwnd, &ow, &oh);
    EXPECT_EQ(ow, 400);
    // max_w starts at -1, so reading 0 shows the call wrote it; the height outputs may be nullptr.
    int min_w = 0, max_w = -1;
    ASSERT_TRUE(wct_get_size_limits(hwnd, &min_w, nullptr, &max_w, nullptr));
    EXPECT_EQ(min_w, 400);
    EXPECT_EQ(max_w, 0);
}

TEST_F(WindowTest, FullscreenStyleCoveringMonitorGivesMonitorClientSize) {
    wct_set_screen_size(1280, 720);
    HWND hwnd = window();
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &mi));
    EXPECT_EQ(mi.rcMonitor.right, 1280);
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    // With the frame styles removed and SWP_FRAMECHANGED, the client area becomes the whole 1280
    // by 720 outer rectangle, which covers the monitor.
    SetWindowLongPtrW(hwnd, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_OVERLAPPEDWINDOW));
    SetWindowPos(hwnd, nullptr, 0, 0, 1280, 720, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    int w = 0, h = 0;
    wct_get_client_size(hwnd, &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_TRUE(wct_is_fullscreen(hwnd));
    // Puts the screen back to 1920 by 1080 so later tests do not see the 1280 by 720 screen.
    wct_set_screen_size(1920, 1080);
}

TEST_F(WindowTest, PaintIsSynthesisedOnlyWhileInvalid) {
    HWND hwnd = window();
    ShowWindow(hwnd, SW_SHOW);
    recorder().clear();
    UpdateWindow(hwnd);  // new windows start invalid: painted at once
    EXPECT_EQ(recorder().count(hwnd, WM_PAINT), 1);
    MSG m;
    EXPECT_FALSE(PeekMessageW(&m, hwnd, 0, 0, PM_REMOVE));  // validated by BeginPaint
    UpdateWindow(hwnd);
    EXPECT_EQ(recorder().count(hwnd, WM_PAINT), 1);
    // Both invalidations merge into one update region, so one WM_PAINT is made for them.
    InvalidateRect(hwnd, nullptr, FALSE);
    InvalidateRect(hwnd, nullptr, FALSE);
    int paints = 0;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        paints += m.message == WM_PAINT;
        // Dispatching lets recording_proc validate through BeginPaint; otherwise WM_PAINT would
        // keep being made and the loop would not end.
        DispatchMessageW(&m);
    }
    EXPECT_EQ(paints, 1);
}

TEST_F(WindowTest, ScreenAndClientCoordinatesRoundTrip) {
    HWND hwnd = window();
    POINT p{10, 20};
    ClientToScreen(hwnd, &p);
    RECT wr{};
    GetWindowRect(hwnd, &wr);
    // The client origin lies inside the frame, so its screen x is right of the window's left edge.
    EXPECT_GT(p.x, wr.left);
    ScreenToClient(hwnd, &p);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
}

// The window side's half of the internal contract, as the drawing side uses it.
#include "../../src/wincompat/src/common/shared.h"

// The 4 by 3 surface is stored row by row: pixel (2,1) sits at index 1*4+2 = 6, which pixels[6]
// reads back below.
TEST_F(WindowTest, SurfaceFollowsClientSizeAndIsReadBack) {
    HWND hwnd = window(4, 3);
    auto surface = wincompat::window_surface(hwnd);
    ASSERT_NE(surface, nullptr);
    {
        // The surface's fields are shared with the drawing side, so they are read and written only
        // under its mutex.
        std::lock_guard lock(surface->mutex);
        ASSERT_EQ(surface->width, 4);
        ASSERT_EQ(surface->height, 3);
        surface->pixels[1 * 4 + 2] = 0x00123456;
    }
    // Counts one present for the window; the pixels read back below come after it.
    wincompat::window_presented(hwnd);
    EXPECT_EQ(wct_present_count(hwnd), 1);
    EXPECT_EQ(wct_get_pixel(hwnd, 2, 1), 0x123456u);
    // x = 4 is outside a width of 4, and reading it gives 0xFFFFFFFF.
    EXPECT_EQ(wct_get_pixel(hwnd, 4, 0), 0xFFFFFFFFu);
    std::uint32_t pixels[12];
    // Returns the number of pixels copied: 4 times 3 is 12.
    EXPECT_EQ(wct_read_pixels(hwnd, pixels, 12), 12);
    EXPECT_EQ(pixels[6], 0x123456u);
    // The process id keeps the file name apart from that of another run.
    const std::string png = ::testing::TempDir() + "wincompat_surface_" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(wct_save_png(hwnd, png.c_str()));
    FILE* f = std::fopen(png.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char magic[4] = {};
    EXPECT_EQ(std::fread(magic, 1, 4, f), 4u);
    std::fclose(f);
    std::remove(png.c_str());
    // Byte 1 of a PNG signature is 'P'.
    EXPECT_EQ(magic[1], 'P');
    // A resize clears to black at the new size.
    wct_resize(hwnd, 5, 5);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    // A null buffer with size 0 asks only for the pixel count: 5 times 5 is 25.
    EXPECT_EQ(wct_read_pixels(hwnd, nullptr, 0), 25);
    EXPECT_EQ(wct_get_pixel(hwnd, 2, 1), 0u);
}

TEST_F(WindowTest, WindowsOfAnEndedThreadAreGone) {
    const int before = wct_window_count();
    HWND left_behind = nullptr;
    // The window is made on a thread that then ends; the checks below show the window is gone once
    // the thread has ended.
    std::thread([&] { left_behind = make_window(); }).join();
    EXPECT_NE(left_behind, nullptr);
    EXPECT_FALSE(IsWindow(left_behind));
    EXPECT_EQ(wct_window_count(), before);
}

TEST_F(WindowTest, PaintingThroughBeginPaintReachesThePresentedPixels) {
    HWND hwnd = window(6, 4);
    // Paints a red block into a 6 by 4 memory bitmap and copies all of it to the window; returning
    // true skips recording_proc's own BeginPaint and EndPaint.
    recorder().hook = [](HWND h, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (msg != WM_PAINT) return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, 6, 4);
        HGDIOBJ old = SelectObject(memory, bitmap);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        // Right and bottom are exclusive, so only x 2 to 3 and y 1 to 2 turn red; the checks at
        // (4,1) and (1,1) lie outside.
        RECT r{2, 1, 4, 3};
        FillRect(memory, &r, red);
        BitBlt(dc, 0, 0, 6, 4, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteObject(red);
        DeleteObject(bitmap);
        DeleteDC(memory);
        EndPaint(h, &ps);
        return true;
    };
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    EXPECT_EQ(wct_present_count(hwnd), 1);
    EXPECT_EQ(wct_get_pixel(hwnd, 2, 1), 0xFF0000u);
    EXPECT_EQ(wct_get_pixel(hwnd, 3, 2), 0xFF0000u);
    EXPECT_EQ(wct_get_pixel(hwnd, 4, 1), 0u);  // right edge excluded
    EXPECT_EQ(wct_get_pixel(hwnd, 1, 1), 0u);
}

// What a copy into a window changes is marked on its surface, for the
// backend to show only that: rows the copy found as they were are not, and
// drawing straight into the window marks what it may have reached.
TEST_F(WindowTest, CopiesIntoAWindowMarkOnlyTheRowsTheyChange) {
    HWND hwnd = window(8, 6);
    auto surface = wincompat::window_surface(hwnd);
    ASSERT_NE(surface, nullptr);
    // Clears the change marks, as the backend does after showing, so each copy's marks are seen
    // alone.
    auto shown = [&] {  // as the backend leaves the surface after showing it
        std::lock_guard lock(surface->mutex);
        surface->all_changed = false;
        surface->changed = RECT{};
    };
    auto changed = [&] {
        std::lock_guard lock(surface->mutex);
        return std::make_pair(surface->all_changed, surface->changed);
    };
    HDC window_dc = GetDC(hwnd);
    HDC memory = CreateCompatibleDC(window_dc);
    HBITMAP bitmap = CreateCompatibleBitmap(window_dc, 8, 6);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const struct {
        const char* name;
        RECT fill;        // painted into the bitmap before the copy (empty: nothing)
        RECT marked;      // what the copy marks
    } cases[] = {
        {"the same pixels again", {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"two rows", {3, 2, 5, 4}, {1, 2, 7, 4}},
        {"those rows once more", {3, 2, 5, 4}, {0, 0, 0, 0}},
        {"one pixel", {6, 5, 7, 6}, {1, 5, 7, 6}},
    };
    // Fills pile up in the bitmap across cases, so the third case refills pixels the window
    // already holds and marks nothing.
    for (const auto& c : cases) {
        if (c.fill.right > c.fill.left) FillRect(memory, &c.fill, red);
        shown();
        // Copies columns 1 to 6 of every row; the mark spans the copy's columns (1 to 7) but only
        // the rows whose pixels changed, e.g. a fill at rows 2 to 3 gives {1,2,7,4}.
        ASSERT_TRUE(BitBlt(window_dc, 1, 0, 6, 6, memory, 1, 0, SRCCOPY)) << c.name;
        const auto [all, rect] = changed();
        EXPECT_FALSE(all) << c.name;
        EXPECT_EQ(std::vector<LONG>({rect.left, rect.top, rect.right, rect.bottom}),
                  std::vector<LONG>({c.marked.left, c.marked.top, c.marked.right, c.marked.bottom}))
            << c.name;
    }
    shown();
    const RECT corner{0, 0, 2, 2};
    // Drawing straight into the window marks the whole 8 by 6 surface, not only the 2 by 2 corner.
    FillRect(window_dc, &corner, red);
    const auto [all, rect] = changed();
    EXPECT_FALSE(all);
    EXPECT_EQ(std::vector<LONG>({rect.left, rect.top, rect.right, rect.bottom}), std::vector<LONG>({0, 0, 8, 6}));
    // (4,3) lies in the block copied by the "two rows" case.
    EXPECT_EQ(wct_get_pixel(hwnd, 4, 3), 0xFF0000u);
    SelectObject(memory, old);
    DeleteObject(red);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(hwnd, window_dc);
}

TEST_F(WindowTest, IconsLoadFromFilesAndTheStockIconIsShared) {
    // ORVALUME_TEST_DATA is supplied by the build; the file is a 4 by 3 JPEG, loaded as an icon.
    const std::string path = std::string(ORVALUME_TEST_DATA) + "/gdi/red_4x3.jpg";
    // Widens byte by byte, which carries only ASCII characters of the path over unchanged.
    std::u16string wide(path.begin(), path.end());
    HICON icon = static_cast<HICON>(LoadImageW(nullptr, wide.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadImageW(nullptr, u"/no/such/icon.ico", IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
    HWND hwnd = window();
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    int w = 0, h = 0;
    // Reports the size of the icon set through WM_SETICON: the 4 by 3 image.
    ASSERT_TRUE(wct_get_icon(hwnd, &w, &h));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 3);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    HICON stock = LoadIconW(nullptr, IDI_APPLICATION);
    // DestroyIcon accepts the stock icon, but the next line gets the same handle back from
    // LoadIconW.
    EXPECT_TRUE(DestroyIcon(stock));
    EXPECT_EQ(LoadIconW(nullptr, IDI_APPLICATION), stock);  // never destroyed
}
