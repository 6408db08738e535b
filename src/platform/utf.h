// platform/utf.h — the engine's UTF-8 text across wide-character Win32
// calls. Invalid input never fails: each bad sequence (or unpaired
// surrogate) becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32_api.h"

namespace orvalume::platform {

using WideString = std::basic_string<WCHAR>;

WideString to_utf16(std::string_view utf8);
// The UTF-16 name for a wide-character file call. Empty, which names no file,
// when the text holds a NUL: the call would read the name only up to it and
// open a file that was never named.
WideString to_file_name(std::string_view utf8);
std::string to_utf8(const WCHAR* utf16, std::size_t length);
inline std::string to_utf8(const WideString& utf16) { return to_utf8(utf16.data(), utf16.size()); }

}  // namespace orvalume::platform
