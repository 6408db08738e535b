// bench/bench_x11_present.cpp — how fast frames reach the screen: one
// 960 x 640 window repaints as fast as it can (no frame timer) for about two
// seconds, each frame a full back-buffer copy through BitBlt to the window,
// as the Renderer does it. Prints the frames per second and the CPU time per
// frame. Meant for a display (the bench_x11.py driver starts Xvfb); on the
// headless backend it measures the in-memory path.
#include <chrono>
#include <cstdio>

#include "bench_support.h"

namespace {

constexpr int kWidth = 960, kHeight = 640;
int frames = 0;

void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC window_dc = BeginPaint(hwnd, &ps);
    HDC memory = CreateCompatibleDC(window_dc);
    HBITMAP bitmap = CreateCompatibleBitmap(window_dc, kWidth, kHeight);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HBRUSH brush = CreateSolidBrush(RGB(24, 24, 28 + frames % 64));
    RECT all{0, 0, kWidth, kHeight};
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    BitBlt(window_dc, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(hwnd, &ps);
    ++frames;
}

LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_PAINT) {
        paint(hwnd);
        return 0;
    }
    if (msg == WM_ERASEBKGND) return 1;
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace

int main() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = window_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = u"OrvalumePresentBench";
    RegisterClassW(&wc);
    RECT rect{0, 0, kWidth, kHeight};
    AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, u"present bench", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                wc.hInstance, nullptr);
    if (!hwnd) return 1;
    ShowWindow(hwnd, SW_SHOW);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const double cpu_start = bench::cpu_seconds();
    MSG msg;
    while (Clock::now() - start < std::chrono::seconds(2)) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = bench::cpu_seconds() - cpu_start;
    std::printf("bench_x11_present: %d x %d, %.0f frames/s, %.2f ms CPU per frame\n", kWidth, kHeight,
                frames / wall, frames ? cpu * 1000.0 / frames : 0.0);
    DestroyWindow(hwnd);
    return 0;
}
