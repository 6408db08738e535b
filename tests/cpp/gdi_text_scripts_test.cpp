// Text in every script through TextOutA: characters the selected font lacks
// come from fallback fonts (private ones included, while they are added),
// Arabic letters join, and right-to-left runs appear in visual order.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "box_font.h"
#include "gdi_text_support.h"

using namespace gdi_test;

namespace {

// The families the tests draw with: the default one, which has Latin,
// Arabic and the chess symbols but no CJK, and one that has Latin only.
struct Family {
    const char16_t* name;
    const char* label;
};
constexpr Family kFamilies[] = {{u"DejaVu Sans", "DejaVu Sans"}, {u"DejaVu Serif", "DejaVu Serif"}};

// A character that no installed font has: every font draws its missing-glyph box.
const std::string kNowhere = "\U0010FFFD";

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& part : parts) out += part;
    return out;
}

// Each piece drawn on its own, one after the other from x = 4.
void draw_pieces(MemoryCanvas& canvas, const std::vector<std::string>& pieces, HFONT font) {
    int x = 4;
    for (const auto& piece : pieces) {
        draw_into(canvas, piece, font, x, 4);
        x += advance_of(piece, font);
    }
}

int differing_pixels(const MemoryCanvas& a, const MemoryCanvas& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.at(x, y) != b.at(x, y);
    return n;
}

}  // namespace

// Each character's cell (its share of the advance) holds ink that is not
// the box the font draws for a character it lacks.
TEST(GdiTextFallback, EveryCharacterOfAMixedLineIsDrawn) {
    const std::vector<std::string> chars = {"A", "東", "京", "♔", "b"};
    for (const auto& family : kFamilies) {
        HFONT font = make_font(-24, family.name);
        MemoryCanvas canvas(400, 60);
        draw_into(canvas, joined(chars), font);
        std::string prefix;
        for (const auto& c : chars) {
            const int left = 4 + advance_of(prefix, font);
            prefix += c;
            const int right = 4 + advance_of(prefix, font);
            ASSERT_GT(right, left) << family.label << " " << c;
            MemoryCanvas missing(400, 60);
            draw_into(missing, kNowhere, font, left, 4);
            const auto cell = ink_mask(canvas, left, 0, right, 60);
            EXPECT_NE(std::count(cell.begin(), cell.end(), true), 0) << family.label << " " << c;
            EXPECT_LT(overlap(cell, ink_mask(missing, left, 0, right, 60)), 0.8) << family.label << " " << c;
        }
        DeleteObject(font);
    }
}

// Seen, lam, alef, meem: joined, the word is much narrower than its letters
// drawn one by one in their isolated forms.
TEST(GdiTextShaping, ArabicLettersJoinWithinAWord) {
    const std::vector<std::string> letters = {"س", "ل", "ا", "م"};
    for (const auto& family : kFamilies) {
        HFONT font = make_font(-28, family.name);
        const Ink word = draw(joined(letters), font, 400, 80);
        MemoryCanvas apart(400, 80);
        draw_pieces(apart, letters, font);
        const Ink isolated = ink_of(apart);
        ASSERT_GT(word.count, 0) << family.label;
        EXPECT_LT(word.right - word.left, (isolated.right - isolated.left) * 9 / 10) << family.label;
        DeleteObject(font);
    }
}

// A line reads left to right; a run of right-to-left letters within it reads
// right to left, and numbers and spaces take their places from the
// bidirectional algorithm. Alef and dal never join, so each letter looks the
// same alone as in the line.
TEST(GdiTextShaping, RightToLeftRunsAppearInVisualOrder) {
    const struct {
        std::string text;
        std::vector<std::string> visual;  // the pieces from left to right
    } cases[] = {
        {"اد", {"د", "ا"}},
        {"aادb", {"a", "د", "ا", "b"}},
        {"اد 12", {"12", " ", "د", "ا"}},
    };
    HFONT font = make_font(-28, u"DejaVu Sans");
    for (const auto& c : cases) {
        MemoryCanvas line(400, 80), pieces(400, 80);
        draw_into(line, c.text, font);
        draw_pieces(pieces, c.visual, font);
        const Ink ink = ink_of(line);
        ASSERT_GT(ink.count, 0) << c.text;
        EXPECT_LE(differing_pixels(line, pieces), ink.count / 50) << c.text;
    }
    DeleteObject(font);
}

// A font file of our own whose one glyph, a filled box, is for a character
// that no installed font has.
TEST(GdiTextFallback, PrivateFontsFillInMissingCharactersOnlyWhileAdded) {
    const BoxFontFile file("Orvalume Box Probe", {{0xF0000, 100, 0, 900, 700, 1000}});
    const std::string probe = "\U000F0000";
    HFONT font = make_font(-20, u"DejaVu Sans");  // made before the private font exists
    const int baseline = draw("H", font).bottom;  // H stands on the baseline
    const Ink missing = draw(probe, font);
    ASSERT_GT(missing.count, 0);

    const std::u16string path = file.path();
    ASSERT_EQ(AddFontResourceExW(path.c_str(), FR_PRIVATE, nullptr), 1);
    // The box spans 100..900 by 0..700 of 1000 units per em; at 20 pixels per
    // em that is x 2..18 from the pen at 4 and the 14 rows above the baseline.
    MemoryCanvas canvas(300, 60);
    draw_into(canvas, probe, font);
    EXPECT_EQ(canvas.mismatches([&](int x, int y) { return x >= 6 && x < 22 && y >= baseline - 14 && y < baseline; },
                                black),
              "");
    EXPECT_EQ(advance_of(probe, font), 20);

    ASSERT_TRUE(RemoveFontResourceExW(path.c_str(), FR_PRIVATE, nullptr));
    const Ink removed = draw(probe, font);
    EXPECT_EQ(removed.count, missing.count);
    EXPECT_EQ(removed.right - removed.left, missing.right - missing.left);
    DeleteObject(font);
}

// A private font file that became a FIFO after it was added (fontconfig
// knows its characters from then) is passed over when a character first
// needs it: reading a FIFO would wait for a writer that never comes.
TEST(GdiTextFallback, APrivateFontFileTurnedIntoAFifoIsNotWaitedOn) {
    const BoxFontFile file("Orvalume Box Fifo", {{0xF0002, 100, 0, 900, 700, 1000}});
    const std::u16string path = file.path();
    const std::filesystem::path fifo(path);
    const std::string probe = "\U000F0002";
    HFONT font = make_font(-20, u"DejaVu Sans");
    const Ink missing = draw(probe, font);
    ASSERT_EQ(AddFontResourceExW(path.c_str(), FR_PRIVATE, nullptr), 1);
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    auto drawn = std::async(std::launch::async, [&] { return draw(probe, font); });
    const bool prompt = drawn.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // Should it wait after all, each opening of the FIFO is let through to
    // its end, so that the test still ends.
    for (int tries = 0; !prompt && tries < 500; ++tries) {
        if (drawn.wait_for(std::chrono::milliseconds(10)) == std::future_status::ready) break;
        ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_TRUE(prompt);
    const Ink ink = drawn.get();
    EXPECT_EQ(ink.count, missing.count);
    EXPECT_TRUE(RemoveFontResourceExW(path.c_str(), FR_PRIVATE, nullptr));
    DeleteObject(font);
}
