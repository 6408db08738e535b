// widgets/text_clipboard.h — the one use of the Win32 clipboard: CF_TEXT
// holding the UTF-8 bytes as they are. The text inputs ignore failures; the
// module's clipboard functions report which step failed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvalume::widgets::text_clipboard {

// Replaces the clipboard's contents with the bytes and a terminating zero.
// Returns nullptr on success, else the failed step's text ("OpenClipboard
// failed", "GlobalAlloc failed", "GlobalLock failed", "SetClipboardData
// failed"); a memory block that the clipboard did not take is freed, and an
// opened clipboard is always closed.
const char* put(std::string_view bytes);

// The CF_TEXT bytes up to the first zero byte, never beyond the block's
// size; the empty text when there is no text or it cannot be locked;
// nullopt when the clipboard cannot be opened.
std::optional<std::string> take();

// The text inputs' forms: false on any failure, the empty text on any failure.
inline bool copy(std::string_view bytes) { return put(bytes) == nullptr; }
inline std::string read() { return take().value_or(std::string()); }

}  // namespace orvalume::widgets::text_clipboard
