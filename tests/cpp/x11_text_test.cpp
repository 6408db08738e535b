// x11_text_test.cpp — the text conversions of the X11 backend: dropped
// uri-lists to paths, typed UTF-8 to WM_CHAR units, and what a key press
// types by Windows' rules.
#include <gtest/gtest.h>

#include "x11/uri_list.h"
#include "x11/utf16_text.h"
#include "x11/x11_input.h"

using wincompat::x11::parse_uri_list;
using wincompat::x11::utf8_to_utf16_units;

TEST(X11UriList, FileUrisDecodeToPaths) {
    const auto paths = parse_uri_list(
        "# a comment\r\n"
        "file:///home/ann/My%20Notes.txt\r\n"
        "file://localhost/tmp/a%2Bb\r\n"
        "FILE:///tmp/caf%C3%A9\n"          // LF only, scheme in capitals
        "file:/tmp/short-form\r\n"
        "  file:///tmp/padded  \r\n"
        "\r\n");
    EXPECT_EQ(paths, (std::vector<std::string>{"/home/ann/My Notes.txt", "/tmp/a+b", "/tmp/caf\xC3\xA9",
                                               "/tmp/short-form", "/tmp/padded"}));
}

TEST(X11UriList, SkipsWhatNamesNoLocalFile) {
    EXPECT_TRUE(parse_uri_list("http://example.org/x\r\n"
                               "file://otherhost/etc/passwd\r\n"
                               "file:///tmp/bad%2\r\n"
                               "file:///tmp/bad%zz\r\n"
                               "file:///tmp/nul%00byte\r\n"
                               "file://\r\n"
                               "file:relative\r\n")
                    .empty());
    // One bad entry loses only itself.
    EXPECT_EQ(parse_uri_list("file:///a%ZZ\r\nfile:///b\r\n"), (std::vector<std::string>{"/b"}));
}

TEST(X11TypedText, Utf8ToUtf16Units) {
    const struct {
        const char* utf8;
        std::vector<char16_t> units;
    } cases[] = {
        {"h\xC3\xA9llo", {u'h', 0xE9, u'l', u'l', u'o'}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},                 // outside the BMP: a surrogate pair
        {"\r\b\t\x1B", {13, 8, 9, 27}},
        {"a\xFF" "b", {u'a', 0xFFFD, u'b'}},                    // a byte that never starts a sequence
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},                         // overlong lead bytes
        {"\xE0\x80\xAF", {0xFFFD}},                             // overlong three-byte form
        {"\xED\xA0\x80", {0xFFFD}},                             // an encoded surrogate
        {"\xE2\x82" "x", {0xFFFD, u'x'}},                       // truncated, then resumes
        {"\xF4\x90\x80\x80", {0xFFFD}},                         // beyond U+10FFFF
        {"\xE2\x82", {0xFFFD}},                                 // truncated at the end
    };
    for (const auto& c : cases) EXPECT_EQ(utf8_to_utf16_units(c.utf8), c.units) << c.utf8;
}

TEST(X11TypedText, KeysTypeWhatWindowsTypes) {
    using wincompat::x11::Modifiers;
    using wincompat::x11::typed_units;
    const Modifiers none{}, ctrl{false, true, false}, ctrl_shift{true, true, false}, ctrl_alt{false, true, true},
        alt{false, false, true};
    const struct {
        const char* text;  // what the layout types (UTF-8)
        unsigned vk;
        Modifiers modifiers;
        std::u16string typed;
    } cases[] = {
        {"a", 'A', none, u"a"},
        {"\xD1\x84", 'A', none, u"\u0444"},        // Cyrillic ef
        {"\x01", 'A', ctrl, u"\x01"},
        {"\xD1\x84", 'A', ctrl, u"\x01"},          // Ctrl+EF types what Ctrl+A types
        {"\xD0\xA4", 'A', ctrl_shift, u"\x01"},
        {"\x04", 'D', ctrl_alt, u""},               // Ctrl+Alt types nothing
        {"\xD1\x84", 'A', ctrl_alt, u""},
        {"1", '1', ctrl_alt, u""},
        {"@", 'Q', none, u"@"},                      // AltGr (not Alt here) types its character
        {"x", 'X', alt, u"x"},
        {"\x7F", VK_DELETE, none, u""},              // Delete types nothing
        {"", VK_TAB, Modifiers{true, false, false}, u"\t"},  // Shift+Tab still types a tab
        {"1", '1', ctrl, u"1"},
        {"\xF0\x9F\x98\x80", 0, none, u"\xD83D\xDE00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typed_units(c.text, c.vk, c.modifiers), c.typed) << "vk " << c.vk << " text " << c.text;
    }
}
