// x11/utf16_text.h — typed text (UTF-8 from the input method) as the
// UTF-16 units that WM_CHAR carries, one message per unit.
#pragma once

#include <string_view>
#include <vector>

namespace wincompat::x11 {

// Characters outside the BMP become surrogate pairs; invalid sequences,
// surrogate code points and overlong forms become U+FFFD, one per bad byte
// sequence, so nothing typed is silently lost.
std::vector<char16_t> utf8_to_utf16_units(std::string_view utf8);

}  // namespace wincompat::x11
