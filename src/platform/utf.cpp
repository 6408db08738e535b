/*
 * Converts text between UTF-8 and UTF-16 with the Win32 conversion calls, each run twice: first to
 * size the output, then to fill it. Empty input, input longer than INT_MAX units, or a failed
 * conversion gives an empty string.
 */
#include "platform/utf.h"

#include <climits>

namespace orvalume::platform {

WideString to_utf16(std::string_view utf8) {
    if (utf8.empty() || utf8.size() > static_cast<std::size_t>(INT_MAX)) return {};
    const int length = static_cast<int>(utf8.size());
    // An explicit length means no terminator is counted, so the result holds only the text.
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    if (units <= 0) return {};
    WideString out(static_cast<std::size_t>(units), WCHAR{0});
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, out.data(), units);
    return out;
}

WideString to_file_name(std::string_view utf8) {
    // An embedded NUL would cut the path short, so it yields an empty name, which load_icon_file
    // treats as failure.
    if (utf8.find('\0') != std::string_view::npos) return {};
    return to_utf16(utf8);
}

std::string to_utf8(const WCHAR* utf16, std::size_t length) {
    if (length == 0 || length > static_cast<std::size_t>(INT_MAX)) return {};
    const int units = static_cast<int>(length);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16, units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16, units, out.data(), bytes, nullptr, nullptr);
    return out;
}

}  // namespace orvalume::platform
