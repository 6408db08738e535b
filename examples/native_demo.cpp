// examples/native_demo.cpp — one native window painted through the
// Renderer with every primitive, without Python: the frame background,
// filled and stroked rounded rectangles, lines, circles and text in two
// sizes. The loop runs for about a second and a half; on the headless
// backend (chosen when there is no display) the window's last frame is
// written to a PNG file whose path is printed.
//
// Usage: native_demo [output.png]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/window_spec.h"
#include "graphics/renderer.h"
#include "platform/window.h"
#include "wincompat/testctl.h"

namespace {

using orvalume::graphics::Color;
using orvalume::graphics::Renderer;

constexpr UINT_PTR kStopTimerId = 2;
constexpr UINT kRunMs = 1500;

void CALLBACK stop_loop(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); }

void paint_scene(Renderer& r) {
    const Color background{24, 24, 28, 255};
    const Color panel{44, 46, 56, 255};
    const Color accent{90, 140, 255, 255};
    const Color warm{240, 120, 70, 255};
    const Color text{235, 235, 240, 255};
    const Color muted{150, 152, 165, 255};
    const char* family = "DejaVu Sans";

    r.clear(background);
    r.fill_round_rect(20, 20, 600, 360, panel, 16);
    r.stroke_round_rect(20, 20, 600, 360, muted, 16, 1);

    r.draw_text(40, 36, "Orvalume native demo", text, family, 20);
    r.draw_text(40, 72, "Every renderer primitive, painted into the back buffer", muted, family, 11);

    r.fill_round_rect(40, 110, 160, 48, accent, 12);
    r.draw_text(62, 124, "Filled", text, family, 12);
    r.stroke_round_rect(220, 110, 160, 48, accent, 12, 2);
    r.draw_text(242, 124, "Stroked", accent, family, 12);
    r.fill_round_rect(400, 110, 48, 48, warm, 0);

    for (int i = 0; i < 6; ++i) r.draw_line(40, 190 + i * 8, 300, 190 + i * 14, i % 2 ? accent : warm, 1 + i / 2);

    r.draw_circle(380, 250, 40, warm, true, 1);
    r.draw_circle(480, 250, 40, accent, false, 3);

    // A clipped, shifted group: the circle is cut by the clip rectangle.
    r.push_offset(40, 300);
    r.push_clip(0, 0, 200, 60);
    r.fill_round_rect(0, 0, 200, 60, background, 8);
    r.draw_circle(180, 30, 50, accent, true, 1);
    r.draw_text(12, 20, "clipped and offset", text, family, 12);
    r.pop_clip();
    r.pop_offset();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string png_path = argc > 1 ? argv[1] : "native_demo.png";
    if (!std::getenv("DISPLAY")) wct_use_headless();

    orvalume::core::WindowSpec spec;
    spec.title = "Orvalume native demo";
    spec.width = 640;
    spec.height = 400;

    orvalume::platform::Window window;
    if (!window.create(spec)) {
        std::fprintf(stderr, "native_demo: the window could not be created\n");
        return 1;
    }
    Renderer renderer;
    renderer.initialize(window.hwnd());
    long frames = 0;
    window.set_on_paint([&](void* hdc) {
        renderer.begin_frame(hdc);
        paint_scene(renderer);
        renderer.end_frame();
        ++frames;
    });
    window.show();

    SetTimer(window.hwnd(), kStopTimerId, kRunMs, &stop_loop);
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    KillTimer(window.hwnd(), kStopTimerId);

    std::printf("native_demo: %ld frames painted\n", frames);
    if (wct_is_headless()) {
        if (!wct_save_png(window.hwnd(), png_path.c_str())) {
            std::fprintf(stderr, "native_demo: could not write %s\n", png_path.c_str());
            return 1;
        }
        std::printf("%s\n", png_path.c_str());
    }
    return 0;
}
