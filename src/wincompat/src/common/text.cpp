// common/text.cpp — UTF conversion helpers for wincompat's own use.
#include "common/text.h"

#include <climits>

#include "wincompat/kernel32.h"

namespace wincompat {

std::string to_utf8(std::u16string_view utf16) {
    // Empty input, or input too long for the int counts the conversion takes, gives an empty
    // string.
    if (utf16.empty() || utf16.size() > INT_MAX) return {};
    const int n = static_cast<int>(utf16.size());
    // The first call measures the output and the second fills a buffer of that size; a measure of
    // 0 or less gives an empty string.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), n, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, utf16.data(), n, out.data(), bytes, nullptr, nullptr);
    return out;
}

std::u16string to_utf16(std::string_view utf8) {
    if (utf8.empty() || utf8.size() > INT_MAX) return {};
    const int n = static_cast<int>(utf8.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), n, nullptr, 0);
    std::u16string out(static_cast<std::size_t>(units > 0 ? units : 0), u'\0');
    if (units > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), n, out.data(), units);
    return out;
}

// Null becomes an empty view, since wide_length returns 0 for it.
std::string to_utf8(LPCWSTR utf16) { return to_utf8(std::u16string_view(utf16 ? utf16 : u"", wide_length(utf16))); }

// A round trip through UTF-16 so invalid sequences come back as U+FFFD.
std::string valid_utf8(std::string_view bytes) { return to_utf8(to_utf16(bytes)); }

std::size_t wide_length(LPCWSTR text) {
    std::size_t n = 0;
    if (text != nullptr)
        while (text[n] != 0) ++n;
    return n;
}

}  // namespace wincompat
