// Tests of the kernel32 part of wincompat: MulDiv rounding, UTF conversion
// with invalid input and buffer sizing, movable memory, wcsncpy_s.
#include <gtest/gtest.h>

#include <string>

#include "wincompat/windows.h"

// Each case is n*num/den rounded half away from zero: 5*1/2 = 2.5 gives 3 and -5*1/2 gives -3,
// while 1/3 rounds down to 0 and 2/3 rounds up to 1. A zero denominator is expected to give -1. So
// is a result past the int range, such as 0x7FFFFFFF*2.
TEST(WincompatKernel32, MulDivRoundsHalfAwayFromZero) {
    struct Case { int n, num, den, expected; };
    const Case cases[] = {
        {5, 1, 2, 3},   {-5, 1, 2, -3}, {3, 1, 2, 2},   {1, 1, 3, 0},  {2, 1, 3, 1},
        {5, -1, 2, -3}, {5, 1, -2, -3}, {-5, -1, 2, 3}, {7, 0, 3, 0},  {12, 96, 72, 16},
        {1, 1, 0, -1},  {0x7FFFFFFF, 2, 1, -1},          {0x40000000, 4, 2, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(MulDiv(c.n, c.num, c.den), c.expected) << c.n << "*" << c.num << "/" << c.den;
}

namespace {
// Sizes in two passes. A first call with a null buffer and size 0 returns the UTF-16 units needed,
// and the second call must fill exactly that many. The byte count is passed explicitly, so no
// terminating NUL is counted or written.
std::u16string widen(const std::string& bytes) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string out(static_cast<std::size_t>(n), u'\0');
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n), n);
    return out;
}
// The same two-pass sizing in the other direction, counting UTF-8 bytes instead of UTF-16 units.
std::string narrow(const std::u16string& units) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, units.data(), static_cast<int>(units.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, units.data(), static_cast<int>(units.size()), out.data(), n, nullptr, nullptr), n);
    return out;
}
}  // namespace

TEST(WincompatKernel32, InvalidUtf8BecomesOneReplacementPerMaximalSubpart) {
    struct Case { std::string in; std::u16string out; };
    const Case cases[] = {
        {"a\xC3\xA9z", u"a\u00E9z"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\x80", u"\uFFFD"},
        {"\xC3", u"\uFFFD"},                       // truncated at the end
        {"\xE2\x82x", u"\uFFFDx"},                 // one maximal subpart
        {"\xF0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},   // overlong start: each byte alone
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},   // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xC0\xAF", u"\uFFFD\uFFFD"},
        {"\xFFq", u"\uFFFDq"},
    };
    for (const auto& c : cases) EXPECT_EQ(widen(c.in), c.out) << c.in;
    // With MB_ERR_INVALID_CHARS the same invalid byte makes the call fail with 0 instead of
    // producing a replacement.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\x80", 1, nullptr, 0), 0);
}

TEST(WincompatKernel32, UnpairedSurrogatesBecomeReplacement) {
    EXPECT_EQ(narrow(u"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(narrow(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(narrow(std::u16string{char16_t(0xDC00), char16_t(0xD800)}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(WincompatKernel32, ConversionSizing) {
    // -1: NUL-terminated, the NUL counted and written.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab", -1, nullptr, 0), 3);
    WCHAR wide[3] = {1, 1, 1};
    // wide[2] starts as 1, so the zero checked next proves the NUL was really written into the
    // third unit.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", -1, wide, 3), 3);
    EXPECT_EQ(wide[2], 0);
    // Too small a buffer fails with 0.
    WCHAR small[1];
    // Two units are needed and only one fits, so the result is 0, not a partial count.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", 2, small, 1), 0);
    // U+00E9 is a single UTF-16 unit but takes two UTF-8 bytes, plus one for the NUL that -1 makes
    // count.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E9", -1, nullptr, 0, nullptr, nullptr), 3);
    char two[2];
    // Those two bytes do not fit a one-byte buffer.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E9", 1, two, 1, nullptr, nullptr), 0);
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", 1, nullptr, 0), 0);  // unsupported code page
}

// Two locks need two unlocks. GlobalUnlock returns TRUE while a lock remains. It returns FALSE
// once the count reaches zero, and again on a handle that is already unlocked.
TEST(WincompatKernel32, GlobalMemoryCountsLocks) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), 4u);
    auto* p = static_cast<char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GlobalLock(h), p);
    EXPECT_TRUE(GlobalUnlock(h));   // still locked once
    EXPECT_FALSE(GlobalUnlock(h));  // now unlocked
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GlobalFree(h), nullptr);
    // After GlobalFree succeeds, which it reports by returning null, the handle no longer locks.
    EXPECT_EQ(GlobalLock(h), nullptr);
}

TEST(WincompatKernel32, WcsncpyTruncates) {
    WCHAR buf[4];
    // A size of 4 leaves room for three units and the NUL, so the copy stops at "abc" and reports
    // STRUNCATE. The short source fits whole and returns 0.
    EXPECT_EQ(wcsncpy_s(buf, 4, u"abcdef", _TRUNCATE), STRUNCATE);
    EXPECT_EQ(std::u16string(buf), u"abc");
    EXPECT_EQ(wcsncpy_s(buf, 4, u"ab", _TRUNCATE), 0);
    EXPECT_EQ(std::u16string(buf), u"ab");
}
