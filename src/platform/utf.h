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
std::string to_utf8(const WCHAR* utf16, std::size_t length);
inline std::string to_utf8(const WideString& utf16) { return to_utf8(utf16.data(), utf16.size()); }

}  // namespace orvalume::platform
