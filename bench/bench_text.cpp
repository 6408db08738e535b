// bench/bench_text.cpp — what text costs a frame: 1,000 labels drawn with
// TextOutA into a 960 x 640 memory DC, the way the renderer draws them (the
// engine's font for "Segoe UI" at 16 points, transparent, one call per
// label), for a frame of short Latin labels and for one of labels that mix
// Latin, CJK, Arabic and a symbol. Printed per kind: the first frame (every
// label shaped, fallback fonts looked up), then the median and the fastest
// of the frames after it, in milliseconds.
//
// Always on the headless backend: only the drawing is measured.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32_api.h"
#include "wincompat/testctl.h"

namespace {

constexpr int kWidth = 960, kHeight = 640, kColumns = 40, kLabels = 1000, kFrames = 200;

double frame_ms(HDC dc, const std::vector<std::string>& labels) {
    const auto start = std::chrono::steady_clock::now();
    const int cell_w = kWidth / kColumns, cell_h = kHeight / (kLabels / kColumns);
    for (int i = 0; i < kLabels; ++i) {
        const std::string& text = labels[static_cast<std::size_t>(i)];
        TextOutA(dc, (i % kColumns) * cell_w, (i / kColumns) * cell_h, text.data(), static_cast<int>(text.size()));
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void measure(HDC dc, const char* kind, const std::vector<std::string>& labels) {
    const double first = frame_ms(dc, labels);
    std::vector<double> frames;
    for (int f = 0; f < kFrames; ++f) frames.push_back(frame_ms(dc, labels));
    std::sort(frames.begin(), frames.end());
    std::printf("%-22s first frame %7.2f ms, then median %6.2f ms, fastest %6.2f ms (%d labels, %d frames)\n", kind,
                first, frames[frames.size() / 2], frames.front(), kLabels, kFrames);
}

}  // namespace

int main() {
    wct_use_headless();
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    const int height = MulDiv(16, GetDeviceCaps(dc, LOGPIXELSY), 72);
    HFONT font = CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, u"Segoe UI");
    HGDIOBJ old_font = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(230, 230, 235));

    std::vector<std::string> latin, mixed;
    for (int i = 0; i < kLabels; ++i) {
        latin.push_back(std::to_string(i));
        mixed.push_back(std::to_string(i) + " 東京 ♔ مرحبا");
    }
    measure(dc, "labels \"0\" .. \"999\"", latin);
    measure(dc, "mixed-script labels", mixed);  // "N 東京 ♔ مرحبا"

    SelectObject(dc, old_font);
    DeleteObject(font);
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return 0;
}
