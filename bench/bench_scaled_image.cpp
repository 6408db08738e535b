// bench/bench_scaled_image.cpp — what a window showing a scaled picture
// costs per frame: an 800 x 550 picture (written to a temporary BMP first)
// drawn at 801 x 551 through Renderer::draw_image, as an Image widget of
// that size draws it, in a window with its 16 ms frame timer, for about
// three seconds. Prints the frames painted per second and the process CPU
// time per frame.
//
// Runs on the headless backend unless a display is available.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "graphics/image.h"
#include "platform/utf.h"
#include "wincompat/testctl.h"

namespace {

constexpr UINT kRunMs = 3000;
constexpr int kPictureW = 800, kPictureH = 550;
constexpr int kDrawnW = 801, kDrawnH = 551;

// A picture with detail everywhere (gradients crossed by rings), so that no
// part of the scaling is trivial, written as a 24-bit BMP.
bool write_picture(const std::string& path) {
    const int row_bytes = (kPictureW * 3 + 3) & ~3;
    const std::uint32_t data_size = static_cast<std::uint32_t>(row_bytes) * kPictureH;
    std::vector<unsigned char> file(54 + data_size, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, kPictureW);
    put32(22, kPictureH);  // rows bottom-up
    file[26] = 1;
    file[28] = 24;
    put32(34, data_size);
    for (int y = 0; y < kPictureH; ++y) {
        for (int x = 0; x < kPictureW; ++x) {
            const double ring = std::sin(std::hypot(x - kPictureW / 2.0, y - kPictureH / 2.0) / 3.0);
            const std::size_t row = static_cast<std::size_t>(kPictureH - 1 - y);
            unsigned char* pixel = &file[54 + row * row_bytes + static_cast<std::size_t>(x) * 3];
            pixel[0] = static_cast<unsigned char>(255 * x / kPictureW);                 // blue
            pixel[1] = static_cast<unsigned char>(127 + 127 * ring);                    // green
            pixel[2] = static_cast<unsigned char>(255 * (kPictureH - y) / kPictureH);   // red
        }
    }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    const bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    return std::fclose(out) == 0 && ok;
}

}  // namespace

int main() {
    if (!std::getenv("DISPLAY")) wct_use_headless();

    const std::string path =
        (std::filesystem::temp_directory_path() / ("bench_scaled_image_" + std::to_string(::getpid()) + ".bmp"))
            .string();
    if (!write_picture(path)) {
        std::fprintf(stderr, "bench_scaled_image: the picture could not be written\n");
        return 1;
    }
    auto picture = orvalume::graphics::load_image(orvalume::platform::to_utf16(path));
    std::filesystem::remove(path);
    if (!picture) {
        std::fprintf(stderr, "bench_scaled_image: the picture could not be loaded\n");
        return 1;
    }

    orvalume::core::WindowSpec spec;
    spec.title = "scaled image";
    spec.width = kDrawnW + 20;
    spec.height = kDrawnH + 20;
    bench::PaintedWindow window;
    const bool opened = window.open(spec, [&](orvalume::graphics::Renderer& renderer) {
        renderer.draw_image(10, 10, kDrawnW, kDrawnH, picture);
    });
    if (!opened) {
        std::fprintf(stderr, "bench_scaled_image: the window could not be created\n");
        return 1;
    }

    const long frames_start = window.frames();
    const bench::Run run = bench::run_loop_for(window.hwnd(), kRunMs);
    const long painted = window.frames() - frames_start;

    std::printf("scaled image (%dx%d picture drawn at %dx%d), backend %s:\n", kPictureW, kPictureH, kDrawnW, kDrawnH,
                wct_is_headless() ? "headless" : "display");
    std::printf("  frames per second: %.1f\n", static_cast<double>(painted) / run.wall);
    std::printf("  cpu per frame: %.2f ms\n", painted > 0 ? 1000.0 * run.cpu / static_cast<double>(painted) : 0.0);
    std::printf("  cpu per wall second: %.1f ms\n", 1000.0 * run.cpu / run.wall);
    return 0;
}
