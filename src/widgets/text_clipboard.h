// widgets/text_clipboard.h — the text inputs' use of the Win32 clipboard:
// CF_TEXT holding the UTF-8 bytes as they are.
#pragma once

#include <string>
#include <string_view>

namespace orvalume::widgets::text_clipboard {

// Replaces the clipboard's contents with the bytes and a terminating zero.
// Returns false when anything failed; a memory block that the clipboard did
// not take is freed, and an opened clipboard is always closed.
bool copy(std::string_view bytes);

// The CF_TEXT bytes up to the first zero byte, never beyond the block's
// size; the empty text when any step fails.
std::string read();

}  // namespace orvalume::widgets::text_clipboard
