// The same GDI calls on our layer and on Windows must paint the same pixels.
//
// One table of scenes (shapes with pens of widths 1 to 4, lines, clips,
// shapes past the surface's edges, BitBlt, text) is drawn on a memory DC by
// this source on both platforms. A run with ORVALUME_GDI_DUMP set writes each
// scene's pixels there; a run with ORVALUME_GDI_REFERENCE set compares its own
// pixels with the scenes found there, pixel for pixel (text: its ink box,
// within a pixel). `make windows-test` writes the dump under Wine and then
// compares it on Linux.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "gdi_differential_scenes.h"

using namespace gdi_test;
using gdi_differential::Picture;

namespace {

std::filesystem::path env_dir(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::string scene_file(const std::string& scene) { return scene + ".txt"; }

void write_picture(const std::filesystem::path& file, const Picture& p) {
    std::ofstream out(file);
    out << p.width << " " << p.height << "\n";
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(p.at(x, y) & 0xFFFFFF));
            out << (x ? " " : "") << hex;
        }
        out << "\n";
    }
}

bool read_picture(const std::filesystem::path& file, Picture& p) {
    std::ifstream in(file);
    if (!(in >> p.width >> p.height) || p.width <= 0 || p.height <= 0) return false;
    p.pixels.assign(static_cast<std::size_t>(p.width) * p.height, 0);
    for (COLORREF& c : p.pixels) {
        std::string hex;
        if (!(in >> hex)) return false;
        c = static_cast<COLORREF>(std::stoul(hex, nullptr, 16));
    }
    return true;
}

// "x,y ours/theirs" for the first differing pixels, and how many differ.
std::string differences(const Picture& ours, const Picture& theirs) {
    if (ours.width != theirs.width || ours.height != theirs.height) return "different sizes";
    std::ostringstream out;
    int count = 0;
    for (int y = 0; y < ours.height; ++y)
        for (int x = 0; x < ours.width; ++x)
            if (ours.at(x, y) != theirs.at(x, y) && count++ < 16) {
                char line[64];
                std::snprintf(line, sizeof line, "%d,%d %06X/%06X  ", x, y, static_cast<unsigned>(ours.at(x, y)),
                              static_cast<unsigned>(theirs.at(x, y)));
                out << line;
            }
    if (count == 0) return "";
    return std::to_string(count) + " pixels differ (ours/reference): " + out.str();
}

// Text that still differs: with the euro sign in it, the ink under Windows
// (as run under Wine) reaches far further right than ours.
bool known_text_difference(const std::string& scene) { return scene == "text_utf8_20"; }

}  // namespace

// Every scene also meets what its geometry alone says: nothing is painted
// outside the bounds the scene declares.
TEST(GdiDifferential, ScenesPaintOnlyInsideTheirDeclaredBounds) {
    for (const auto& scene : gdi_differential::scenes()) {
        const Picture p = gdi_differential::draw(scene);
        int outside = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const bool in = x >= scene.bounds.left && x < scene.bounds.right && y >= scene.bounds.top &&
                                y < scene.bounds.bottom;
                if (!in && p.at(x, y) != scene.background) ++outside;
            }
        EXPECT_EQ(outside, 0) << scene.name;
    }
}

TEST(GdiDifferential, DumpsEveryScene) {
    const std::filesystem::path dir = env_dir("ORVALUME_GDI_DUMP");
    if (dir.empty()) GTEST_SKIP() << "ORVALUME_GDI_DUMP is not set: no dump asked for";
    std::filesystem::create_directories(dir);
    for (const auto& scene : gdi_differential::scenes()) write_picture(dir / scene_file(scene.name), draw(scene));
    for (const auto& text : gdi_differential::text_scenes()) {
        std::ofstream(dir / scene_file(text.name)) << gdi_differential::measure(text).to_text() << "\n";
    }
}

TEST(GdiDifferential, PixelsMatchTheReferencePlatform) {
    const std::filesystem::path dir = env_dir("ORVALUME_GDI_REFERENCE");
    if (dir.empty()) GTEST_SKIP() << "ORVALUME_GDI_REFERENCE is not set: no dump of the other platform to compare";
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    for (const auto& scene : gdi_differential::scenes()) {
        Picture reference;
        ASSERT_TRUE(read_picture(dir / scene_file(scene.name), reference)) << scene.name << ": no reference";
        EXPECT_EQ(differences(draw(scene), reference), "") << scene.name;
    }
}

TEST(GdiDifferential, TextMatchesTheReferencePlatformWithinAPixel) {
    const std::filesystem::path dir = env_dir("ORVALUME_GDI_REFERENCE");
    if (dir.empty()) GTEST_SKIP() << "ORVALUME_GDI_REFERENCE is not set: no dump of the other platform to compare";
    for (const auto& text : gdi_differential::text_scenes()) {
        std::ifstream in(dir / scene_file(text.name));
        std::string line;
        ASSERT_TRUE(std::getline(in, line)) << text.name << ": no reference";
        const auto reference = gdi_differential::InkBox::from_text(line);
        const auto ours = gdi_differential::measure(text);
        ASSERT_TRUE(reference.inked() && ours.inked()) << text.name << ": ours " << ours.to_text() << ", reference "
                                                       << line;
        const int edges[4][2] = {{ours.left, reference.left}, {ours.top, reference.top},
                                 {ours.right, reference.right}, {ours.bottom, reference.bottom}};
        bool within = true;
        for (const auto& edge : edges) within = within && std::abs(edge[0] - edge[1]) <= text.tolerance;
        if (known_text_difference(text.name))
            EXPECT_FALSE(within) << text.name << " now matches: take it off the known differences";
        else
            EXPECT_TRUE(within) << text.name << ": ours " << ours.to_text() << ", reference " << line;
    }
}
