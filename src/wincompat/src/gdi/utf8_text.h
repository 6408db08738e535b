// gdi/utf8_text.h — the text conversions the drawing side needs: UTF-16
// names to UTF-8, and arbitrary bytes to valid UTF-8 (U+FFFD for every byte
// that does not start a well-formed sequence).
#pragma once

#include <string>
#include <string_view>

#include "wincompat/types.h"

namespace wincompat::gdi {

// Up to the terminating zero; unpaired surrogates become U+FFFD.
std::string utf16_to_utf8(const WCHAR* text);
std::string sanitize_utf8(std::string_view bytes);

}  // namespace wincompat::gdi
