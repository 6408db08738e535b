// text_input_clipboard.cpp — Ctrl+A/C/X/V of the text inputs against the
// wincompat clipboard: what lands on it (zero-terminated), what a paste
// inserts, and the failures that copy, paste and cut nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "text_input_support.h"
#include "widgets/password_box.h"
#include "widgets/text_area.h"
#include "widgets/text_box.h"

namespace {

using namespace orvalume::widgets;
using namespace text_input_test;
using namespace std::string_literals;

// The bytes the clipboard holds for CF_TEXT. wincompat hands out a copy of
// the stored block with one zero byte appended, which is dropped here.
std::string stored() {
    std::string block = clipboard_block();
    if (block.empty() || block[0] == '<') return block;
    block.pop_back();
    return block;
}

using TextClipboard = TextInputTest;

TEST_F(TextClipboard, CopyTakesTheSelectionOrTheWholeTextZeroTerminated) {
    auto box = make<TextBox>("abcde");
    window.press(VK_LEFT, shift);
    window.press(VK_LEFT, shift);
    window.press('C', ctrl);  // Ctrl's own key-down keeps the selection
    EXPECT_EQ(stored(), "de\0"s);
    EXPECT_EQ(box->text(), "abcde");
    EXPECT_EQ(box->editor().caret(), 3);
    EXPECT_EQ(box->editor().anchor(), 5);

    window.press(VK_END);
    window.press('C', ctrl);
    EXPECT_EQ(stored(), "abcde\0"s);
    // Every call closed the clipboard again.
    ASSERT_TRUE(OpenClipboard(nullptr));
    CloseClipboard();
}

TEST_F(TextClipboard, CutDeletesOnlyWhatTheClipboardTook) {
    auto box = make<TextBox>("hello");
    window.press(VK_LEFT, shift);
    window.press('X', ctrl);
    EXPECT_EQ(stored(), "o\0"s);
    EXPECT_EQ(box->text(), "hell");
    EXPECT_EQ(box->editor().caret(), 4);

    window.press('X', ctrl);  // no selection: the whole text
    EXPECT_EQ(stored(), "hell\0"s);
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(box->editor().caret(), 0);

    // While someone else holds the clipboard open the copy fails, and the
    // cut, with or without a selection, keeps text, caret and selection.
    box->set_text("kept");
    window.press(VK_END);
    window.press(VK_LEFT, shift);
    ASSERT_TRUE(OpenClipboard(nullptr));
    window.press('X', ctrl);
    EXPECT_EQ(box->text(), "kept");
    EXPECT_EQ(box->editor().caret(), 3);
    EXPECT_EQ(box->editor().anchor(), 4);
    window.press(VK_RIGHT);
    window.press('X', ctrl);
    CloseClipboard();
    EXPECT_EQ(box->text(), "kept");
    EXPECT_EQ(box->editor().caret(), 4);
    EXPECT_FALSE(box->editor().has_selection());
    EXPECT_EQ(stored(), "hell\0"s);
}

TEST_F(TextClipboard, PasteInsertsOrReplacesAndRoundTripsAnyCharacter) {
    auto source = make<TextBox>("\xC3\xA9\xF0\x9F\x98\x80\r\n");
    window.press('A', ctrl);
    window.press('C', ctrl);

    auto box = make<TextBox>("abc");
    window.press(VK_LEFT);
    window.press('V', ctrl);
    EXPECT_EQ(box->text(), "ab" + source->text() + "c");  // carriage return and line feed as they are
    EXPECT_EQ(box->editor().caret(), 2 + 8);

    set_clipboard_bytes("XY\0"s);
    window.press(VK_HOME, shift);
    window.press('V', ctrl);
    EXPECT_EQ(box->text(), "XYc");
    EXPECT_EQ(box->editor().caret(), 2);
    EXPECT_EQ(box->editor().anchor(), 2);
}

TEST_F(TextClipboard, PasteOfNothingChangesNothing) {
    auto box = make<TextBox>("abc");
    window.press(VK_LEFT, shift);
    const auto unchanged = [&] {
        EXPECT_EQ(box->text(), "abc");
        EXPECT_EQ(box->editor().caret(), 2);
        EXPECT_EQ(box->editor().anchor(), 3);
    };
    ASSERT_TRUE(OpenClipboard(nullptr));  // empty: no CF_TEXT data at all
    EmptyClipboard();
    CloseClipboard();
    window.press('V', ctrl);
    unchanged();
    set_clipboard_bytes("\0tail"s);  // an empty text
    window.press('V', ctrl);
    unchanged();
    set_clipboard_bytes("zz\0"s);
    ASSERT_TRUE(OpenClipboard(nullptr));  // held open elsewhere
    window.press('V', ctrl);
    CloseClipboard();
    unchanged();
}

TEST_F(TextClipboard, PasteStopsAtAZeroAndMakesForeignBytesWellFormed) {
    auto box = make<TextBox>("");
    set_clipboard_bytes("ab\0cd"s);
    window.press('V', ctrl);
    EXPECT_EQ(box->text(), "ab");
    // A stray byte and a truncated sequence each become U+FFFD, which a
    // later Backspace erases whole.
    set_clipboard_bytes("\xFFx\xE2\x82"s);
    window.press('V', ctrl);
    EXPECT_EQ(box->text(), "ab\xEF\xBF\xBDx\xEF\xBF\xBD");
    window.press(VK_BACK);
    EXPECT_EQ(box->text(), "ab\xEF\xBF\xBDx");
}

TEST_F(TextClipboard, PasswordBoxNeverCopiesButPastes) {
    set_clipboard_bytes("keep\0"s);
    auto box = make<PasswordBox>("secret");
    window.press('A', ctrl);
    window.press('C', ctrl);
    window.press('X', ctrl);
    EXPECT_EQ(stored(), "keep\0"s);
    EXPECT_EQ(box->text(), "secret");
    EXPECT_EQ(box->editor().anchor(), 0);  // Ctrl+A did select
    window.press('V', ctrl);
    EXPECT_EQ(box->text(), "keep");
}

TEST_F(TextClipboard, TextAreaCutsAcrossLines) {
    auto area = make<TextArea>("ab\ncd");
    window.press(VK_LEFT);
    window.press(VK_UP, shift);  // from 4 to 1: selects "b\nc"
    window.press('X', ctrl);
    EXPECT_EQ(stored(), "b\nc\0"s);
    EXPECT_EQ(area->text(), "ad");
}

}  // namespace
