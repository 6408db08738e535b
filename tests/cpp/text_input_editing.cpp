// text_input_editing.cpp — the editing rules of the text inputs driven by
// real key and character messages: caret moves, Shift selection, deletion,
// typed characters (multi-byte UTF-8, surrogate pairs, lone halves) and the
// line keys of a TextArea.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "text_input_support.h"
#include "widgets/text_area.h"
#include "widgets/text_box.h"

namespace {

using namespace orvalume::widgets;
using namespace text_input_test;

// One input step: a key press with modifiers, or typed text.
struct Step {
    int vk = 0;
    int mods = none;
    const char* text = nullptr;
};
Step key(int vk, int mods = none) { return Step{vk, mods, nullptr}; }
Step typed(const char* s) { return Step{0, none, s}; }

struct Case {
    const char* name;
    std::string initial;
    std::vector<Step> steps;
    std::string text;
    int caret;
    int anchor;
};

class TextEditing : public TextInputTest {
protected:
    void run(const std::vector<Step>& steps) {
        for (const Step& s : steps) s.text ? window.type(s.text) : window.press(s.vk, s.mods);
    }
};

const std::vector<Case> box_cases = {
    {"new box: caret at the end", "abc", {}, "abc", 3, 3},
    {"backspace deletes once (char 8 ignored)", "abc", {key(VK_BACK), typed("\b")}, "ab", 2, 2},
    {"shift-left twice selects the last two", "abcde", {key(VK_LEFT, shift), key(VK_LEFT, shift)}, "abcde", 3, 5},
    {"select all then type replaces", "abc", {key('A', ctrl), typed("z")}, "z", 1, 1},
    {"insert in the middle", "abc", {key(VK_LEFT), key(VK_LEFT), typed("X")}, "aXbc", 2, 2},
    {"home then delete", "abc", {key(VK_HOME), key(VK_DELETE)}, "bc", 0, 0},
    {"delete at the end: nothing", "abc", {key(VK_DELETE)}, "abc", 3, 3},
    {"backspace at the start: nothing", "abc", {key(VK_HOME), key(VK_BACK)}, "abc", 0, 0},
    {"left starts from the caret and ends the selection", "abcdef",
     {key(VK_LEFT, shift), key(VK_LEFT, shift), key(VK_LEFT, shift), key(VK_LEFT)}, "abcdef", 2, 2},
    {"right from a selection", "abcde", {key(VK_LEFT, shift), key(VK_LEFT, shift), key(VK_RIGHT)}, "abcde", 4, 4},
    {"right at the end stays", "ab", {key(VK_RIGHT)}, "ab", 2, 2},
    {"shift-home then backspace clears", "abcdef", {key(VK_HOME, shift), key(VK_BACK)}, "", 0, 0},
    {"delete removes the selection", "abcdef", {key(VK_LEFT), key(VK_LEFT, shift), key(VK_LEFT, shift), key(VK_DELETE)},
     "abcf", 3, 3},
    {"shift-end from home", "abc", {key(VK_HOME), key(VK_END, shift)}, "abc", 3, 0},
    {"ctrl-left moves like left", "abc", {key(VK_LEFT, ctrl)}, "abc", 2, 2},
    {"modifier and letter key-downs keep the selection", "abcde",
     {key(VK_LEFT, shift), key(VK_LEFT, shift), key(VK_SHIFT), key(VK_CONTROL), key('Q')}, "abcde", 3, 5},
    {"typing replaces the kept selection", "abcde", {key(VK_LEFT, shift), key(VK_LEFT, shift), key('Q'), typed("q")},
     "abcq", 4, 4},
    {"escape ends the selection, caret stays", "abcde", {key(VK_LEFT, shift), key(VK_ESCAPE)}, "abcde", 4, 4},
    {"shift-escape keeps it", "abcde", {key(VK_LEFT, shift), key(VK_ESCAPE, shift)}, "abcde", 4, 5},
    {"controls insert nothing; enter neither", "ab", {typed("\t\x1b\x01\x7f\r\n"), typed("\xC2\x85")}, "ab", 2, 2},
    {"accented letter is two bytes", "ab", {typed("\xC3\xA9")}, "ab\xC3\xA9", 4, 4},
    {"left steps over a whole character", "a\xE2\x82\xAC", {key(VK_LEFT)}, "a\xE2\x82\xAC", 1, 1},
    {"backspace erases a whole character", "a\xC3\xA9", {key(VK_BACK)}, "a", 1, 1},
    {"delete erases a whole character", "\xE2\x82\xAC" "b", {key(VK_HOME), key(VK_DELETE)}, "b", 0, 0},
    {"shift-left selects a whole character", "x\xE2\x82\xAC", {key(VK_LEFT, shift)}, "x\xE2\x82\xAC", 1, 4},
    {"outside the BMP: a surrogate pair gives 4 bytes", "a", {typed("\xF0\x9F\x98\x80")}, "a\xF0\x9F\x98\x80", 5, 5},
    {"backspace erases all four bytes", "a\xF0\x9F\x98\x80", {key(VK_BACK)}, "a", 1, 1},
    {"invalid bytes step one at a time", "a\xFF\x80" "b", {key(VK_LEFT), key(VK_LEFT), key(VK_BACK)}, "a\x80" "b", 1, 1},
};

TEST_F(TextEditing, TextBoxTable) {
    for (const Case& c : box_cases) {
        SCOPED_TRACE(c.name);
        auto box = make<TextBox>(c.initial);
        run(c.steps);
        EXPECT_EQ(box->text(), c.text);
        EXPECT_EQ(box->editor().caret(), c.caret);
        EXPECT_EQ(box->editor().anchor(), c.anchor);
        // The selection ends always mirror anchor and caret.
        EXPECT_EQ(box->editor().selection_start(), box->editor().anchor());
        EXPECT_EQ(box->editor().selection_end(), box->editor().caret());
    }
}

TEST_F(TextEditing, LoneSurrogatesInsertNothingAndDoNotSpoilTheNextCharacter) {
    auto box = make<TextBox>("");
    window.unit(0xD83D);  // high half, then a plain letter
    window.unit('a');
    window.unit(0xDE00);  // low half alone
    window.unit(0xD83D);  // a high half replaced by a second one
    window.unit(0xD83D);
    window.unit(0xDE00);
    EXPECT_EQ(box->text(), "a\xF0\x9F\x98\x80");
    EXPECT_EQ(box->editor().caret(), 5);
    window.unit(0xD83D);  // a high half dropped by a caret move
    window.press(VK_HOME);
    window.unit(0xDE00);
    EXPECT_EQ(box->text(), "a\xF0\x9F\x98\x80");
}

TEST_F(TextEditing, PositionsLeftBeyondAShorterTextAreLimited) {
    auto box = make<TextBox>("0123456789");
    box->set_text("");
    EXPECT_EQ(box->editor().caret(), 10);  // set_text leaves them alone
    window.press(VK_BACK);
    window.press(VK_DELETE);
    EXPECT_EQ(box->text(), "");
    window.type("x");
    EXPECT_EQ(box->text(), "x");
    EXPECT_EQ(box->editor().caret(), 1);

    // A caret that lands inside a character moves to its start.
    auto other = make<TextBox>("abcd");
    window.press(VK_LEFT);  // caret 3
    other->set_text("\xC3\xA9\xC3\xA9");
    window.type("x");
    EXPECT_EQ(other->text(), "\xC3\xA9x\xC3\xA9");
}

TEST_F(TextEditing, TextAreaLinesForHomeEndUpAndDown) {
    auto area = make<TextArea>("abcdef\ngh");
    const auto caret = [&] { return area->editor().caret(); };
    window.press(VK_UP);  // from 9 (column 2) to line 0
    EXPECT_EQ(caret(), 2);
    window.press(VK_RIGHT);
    window.press(VK_RIGHT);
    window.press(VK_RIGHT);
    ASSERT_EQ(caret(), 5);
    window.press(VK_DOWN);  // column 5 limited to the second line's 2
    EXPECT_EQ(caret(), 9);
    window.press(VK_UP);
    EXPECT_EQ(caret(), 2);
    window.press(VK_END);  // just before the line feed
    EXPECT_EQ(caret(), 6);
    window.press(VK_HOME);
    EXPECT_EQ(caret(), 0);
    window.press(VK_UP);  // the first line stays the first
    EXPECT_EQ(caret(), 0);
    window.press(VK_DOWN, shift);
    EXPECT_EQ(caret(), 7);
    EXPECT_EQ(area->editor().anchor(), 0);
    window.press(VK_DOWN);  // the last line stays the last
    EXPECT_EQ(caret(), 7);
    window.press(VK_END, shift);
    EXPECT_EQ(caret(), 9);
    EXPECT_EQ(area->editor().anchor(), 7);
}

TEST_F(TextEditing, TextAreaColumnsCountCharacters) {
    // Column 2 on the second line lies after x and the two-byte é.
    auto area = make<TextArea>("abcd\nx\xC3\xA9z");
    window.press(VK_UP);  // from the end (column 3) to 3
    ASSERT_EQ(area->editor().caret(), 3);
    window.press(VK_LEFT);
    window.press(VK_DOWN);
    EXPECT_EQ(area->editor().caret(), 8);
    window.press(VK_UP);
    EXPECT_EQ(area->editor().caret(), 2);
}

TEST_F(TextEditing, EnterTypesALineFeedOnlyInATextArea) {
    auto area = make<TextArea>("ab");
    window.unit(13);
    window.type("c");
    EXPECT_EQ(area->text(), "ab\nc");
    window.press(VK_UP);  // column 1 on the first line
    EXPECT_EQ(area->editor().caret(), 1);
    window.press(VK_RETURN, shift);  // the key-down alone changes nothing
    window.press(VK_HOME, shift);
    window.unit(13);  // replaces the selection
    EXPECT_EQ(area->text(), "\nb\nc");
    EXPECT_EQ(area->editor().caret(), 1);

    auto box = make<TextBox>("ab");
    window.unit(13);
    window.unit(10);
    EXPECT_EQ(box->text(), "ab");
}

TEST_F(TextEditing, AHandlerSetLaterReplacesTheEditing) {
    auto box = make<TextBox>("ab");
    std::vector<unsigned> seen;
    box->set_on_char([&](unsigned ch) { seen.push_back(ch); });
    window.type("c");
    window.press(VK_BACK);
    EXPECT_EQ(box->text(), "a");  // the key handler still edits
    EXPECT_EQ(seen, (std::vector<unsigned>{'c'}));
}

}  // namespace
