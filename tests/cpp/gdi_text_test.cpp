// Text through CreateFontW and TextOutA: colour inside the text cell, UTF-8
// text, em sizes, the default font, and private fonts added and removed.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <thread>
#include <vector>

#include "gdi_text_support.h"

using namespace gdi_test;

namespace {

bool reddish(COLORREF c) { return (c & 0xFF) > 128 && ((c >> 8) & 0xFF) < 128 && ((c >> 16) & 0xFF) < 128; }

}  // namespace

TEST(GdiText, ColouredTextLiesInsideTheTextCell) {
    MemoryCanvas canvas(200, 60);
    HFONT font = make_font(-21, u"DejaVu Sans");
    ASSERT_NE(font, nullptr);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    EXPECT_NE(old, nullptr);  // the DC's default font
    SetTextColor(canvas.dc(), red);
    SetBkColor(canvas.dc(), blue);
    ASSERT_EQ(GetPixel(canvas.dc(), 0, 0), white);
    // OPAQUE is the default: the cell box is filled with the background
    // colour, which shows where the cell is.
    ASSERT_TRUE(TextOutA(canvas.dc(), 20, 10, "Hg", 2));
    SelectObject(canvas.dc(), old);
    Ink box = ink_of(canvas);
    EXPECT_EQ(box.left, 20);
    EXPECT_EQ(box.top, 10);
    EXPECT_GE(box.bottom - box.top, 21);  // ascent + descent of a 21-pixel em
    EXPECT_LE(box.bottom - box.top, 30);
    int red_inside = canvas.count(reddish, box.left, box.top, box.right, box.bottom);
    EXPECT_GT(red_inside, 30);
    EXPECT_EQ(canvas.count(reddish), red_inside);
    // The whole cell is painted: no white is left inside the box.
    EXPECT_EQ(canvas.count([](COLORREF c) { return c == white; }, box.left, box.top, box.right, box.bottom), 0);

    // TRANSPARENT leaves the background alone: only text-coloured ink.
    MemoryCanvas clear(200, 60);
    SetBkMode(clear.dc(), TRANSPARENT);
    SetTextColor(clear.dc(), red);
    SetBkColor(clear.dc(), blue);
    old = SelectObject(clear.dc(), font);
    TextOutA(clear.dc(), 20, 10, "Hg", 2);
    SelectObject(clear.dc(), old);
    EXPECT_EQ(clear.count([](COLORREF c) { return c == blue; }), 0);
    Ink text = ink_of(clear);
    EXPECT_GE(text.left, 20);
    EXPECT_GE(text.top, 10);
    EXPECT_LE(text.bottom, box.bottom);
    EXPECT_LE(text.right, box.right);
}

TEST(GdiText, EmHeightGivesAPlausibleCapHeight) {
    HFONT font = make_font(-21, u"DejaVu Sans");
    Ink h = draw("H", font);
    // Capitals are about 0.7 of the em.
    EXPECT_GE(h.bottom - h.top, 13);
    EXPECT_LE(h.bottom - h.top, 17);
    HFONT big = make_font(-42, u"DejaVu Sans");
    Ink big_h = draw("H", big, 300, 80);
    EXPECT_NEAR(big_h.bottom - big_h.top, 2 * (h.bottom - h.top), 2);
    // A positive height is the cell, which is larger than the em.
    HFONT cell = make_font(21, u"DejaVu Sans");
    Ink cell_h = draw("H", cell);
    EXPECT_LT(cell_h.bottom - cell_h.top, h.bottom - h.top);
    HFONT bold = make_font(-21, u"DejaVu Sans", FW_BOLD);
    EXPECT_GT(draw("HHHH", bold).count, draw("HHHH", font).count * 5 / 4);
}

TEST(GdiText, Utf8TextDrawsEveryGlyph) {
    HFONT font = make_font(-20, u"DejaVu Sans");
    Ink one = draw("\xC3\x84", font);  // Ä
    Ink four = draw("\xC3\x84\xC3\x96\xC3\x9C\xE2\x82\xAC", font);  // ÄÖÜ€
    EXPECT_GT(one.count, 20);
    EXPECT_GT(four.count, 3 * one.count);
    EXPECT_GT(four.right - four.left, 3 * (one.right - one.left));
    // Invalid bytes become replacement characters instead of cutting the text.
    Ink broken = draw("A\xFF" "B", font);
    EXPECT_GT(broken.right - broken.left, (draw("AB", font).right - draw("AB", font).left));
    // As in every other UTF-8 conversion here, a cut sequence is one
    // replacement character, not one per byte.
    const Ink cut = draw("A\xE2\x9C" "B", font);
    const Ink replaced = draw("A\xEF\xBF\xBD" "B", font);
    EXPECT_EQ(cut.right - cut.left, replaced.right - replaced.left);
    EXPECT_EQ(cut.count, replaced.count);
}

TEST(GdiText, DcWithoutAFontUsesTheDefaultFont) {
    Ink ink = draw("Hello", nullptr);
    EXPECT_GT(ink.count, 40);
    EXPECT_GE(ink.top, 4);
    EXPECT_LE(ink.bottom, 4 + 24);
}

TEST(GdiText, ThreadsRealiseAndDrawFontsTogether) {
    const Ink reference = draw("Threads 123", make_font(-18, u"DejaVu Serif"));
    std::vector<int> differing(4, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < differing.size(); ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 10; ++round) {
                HFONT font = make_font(-18, u"DejaVu Serif");
                Ink ink = draw("Threads 123", font);
                differing[t] += ink.count != reference.count || ink.right != reference.right;
                DeleteObject(font);
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(differing, std::vector<int>(4, 0));
}

// A copy of DejaVu Sans Mono whose family is renamed to one no system has,
// so that it can only render once it was added privately.
class PrivateFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path source = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
        if (!std::filesystem::exists(source)) GTEST_SKIP() << "DejaVu Sans Mono is not installed";
        std::ifstream in(source, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        rename_all(bytes, "DejaVu Sans Mono", "Orvalume TestMno");
        rename_all(bytes, std::u16string_view(u"DejaVu Sans Mono"), std::u16string_view(u"Orvalume TestMno"));
        path_ = std::filesystem::temp_directory_path() /
                ("orvalume-private-font-" + std::to_string(::getpid()) +
                 ".ttf");
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    void TearDown() override {
        if (!path_.empty()) std::filesystem::remove(path_);
    }

    static void rename_all(std::string& bytes, std::string_view from, std::string_view to) {
        for (auto at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
            bytes.replace(at, from.size(), to);
    }
    // The names table also holds UTF-16 big-endian copies.
    static void rename_all(std::string& bytes, std::u16string_view from, std::u16string_view to) {
        auto big_endian = [](std::u16string_view s) {
            std::string out;
            for (char16_t c : s) out += {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
            return out;
        };
        rename_all(bytes, big_endian(from), big_endian(to));
    }

    std::filesystem::path path_;
};

TEST_F(PrivateFontTest, RendersOnlyWhileAdded) {
    const std::string sample = "iiiiiiii";  // narrow in a proportional face, wide in a monospaced one
    auto ink_in = [&](const char16_t* family) {
        HFONT font = make_font(-20, family);
        return draw(sample, font);
    };
    Ink fallback = ink_in(u"Orvalume TestMno");
    Ink mono = ink_in(u"DejaVu Sans Mono");
    ASSERT_GT(mono.right - mono.left, (fallback.right - fallback.left) * 3 / 2)
        << "the unknown family must fall back to a proportional default";

    std::u16string path(path_.u16string());
    EXPECT_EQ(AddFontResourceExW(path.c_str(), FR_PRIVATE, nullptr), 1);
    Ink added = ink_in(u"Orvalume TestMno");
    EXPECT_EQ(added.right - added.left, mono.right - mono.left);
    EXPECT_EQ(added.count, mono.count);

    EXPECT_TRUE(RemoveFontResourceExW(path.c_str(), FR_PRIVATE, nullptr));
    Ink removed = ink_in(u"Orvalume TestMno");
    EXPECT_EQ(removed.right - removed.left, fallback.right - fallback.left);
    EXPECT_EQ(removed.count, fallback.count);
    EXPECT_FALSE(RemoveFontResourceExW(path.c_str(), FR_PRIVATE, nullptr));
    EXPECT_EQ(AddFontResourceExW(u"/nonexistent/font.ttf", FR_PRIVATE, nullptr), 0);
}
