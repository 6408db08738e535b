// common/text.h — UTF-8 <-> UTF-16 inside wincompat (through the kernel32
// conversions; invalid input becomes U+FFFD).
#pragma once

#include <string>
#include <string_view>

#include "wincompat/types.h"

namespace wincompat {

std::string to_utf8(std::u16string_view utf16);
// A NUL-terminated wide string (empty for null).
std::string to_utf8(LPCWSTR utf16);
std::u16string to_utf16(std::string_view utf8);
// Any bytes as valid UTF-8: each invalid part becomes U+FFFD, as in to_utf16.
std::string valid_utf8(std::string_view bytes);
// Length of a NUL-terminated wide string (0 for null).
std::size_t wide_length(LPCWSTR text);

}  // namespace wincompat
