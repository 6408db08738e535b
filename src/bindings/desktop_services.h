// bindings/desktop_services.h — the small desktop services of the module:
// clipboard text, an information message box and the file-open and
// file-save dialogs, each a direct Win32 call.
#pragma once

#include <string>

#include <pybind11/pybind11.h>

namespace orvalume::bindings {

// Puts `text` on the clipboard as CF_TEXT (its UTF-8 bytes unchanged).
// Throws std::runtime_error "OpenClipboard failed", "GlobalAlloc failed",
// "GlobalLock failed" or "SetClipboardData failed"; the clipboard is closed
// again and no memory is left behind after each.
void clipboard_set_text(const std::string& text);
// The CF_TEXT bytes on the clipboard up to the first zero byte; "" when
// there is no text. Throws std::runtime_error "OpenClipboard failed".
std::string clipboard_get_text();
// An ownerless box with the information icon and OK; the id of the button
// that closed it, or 0 when it could not be shown.
int message_box(const std::string& text, const std::string& title);
// The chosen path as UTF-8, or "" when cancelled or failed.
std::string open_file_dialog();
std::string save_file_dialog();

// clipboard_set_text, clipboard_get_text, message_box, open_file_dialog,
// save_file_dialog, in this order. They keep the interpreter lock.
void register_desktop_services(pybind11::module_& m);

}  // namespace orvalume::bindings
