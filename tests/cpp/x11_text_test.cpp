// x11_text_test.cpp — the text conversions of the X11 backend: dropped
// uri-lists to paths, typed UTF-8 to WM_CHAR units.
#include <gtest/gtest.h>

#include "x11/uri_list.h"
#include "x11/utf16_text.h"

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
