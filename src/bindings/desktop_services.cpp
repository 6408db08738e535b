// bindings/desktop_services.cpp — clipboard text, the message box and the
// file dialogs (see desktop_services.h).
//
// Each call is modal or short and keeps the interpreter lock: callbacks that
// a modal loop dispatches on this thread take the lock again (it nests), and
// no other thread is waited for.
#include "bindings/desktop_services.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/utf.h"
#include "platform/win32_api.h"
#include "widgets/text_clipboard.h"

namespace orvalume::bindings {

namespace py = pybind11;

namespace {

// The path buffer's size in wide characters, also given to the dialog as nMaxFile. A chosen path
// that does not fit makes the dialog call fail, which comes back as "".
constexpr std::size_t kPathCapacity = 260;

// Shared by both dialogs; only the flags and the Win32 function called differ.
std::string file_dialog(bool save) {
    // "All Files", "*.*", and the empty text that ends the filter list.
    static constexpr WCHAR filter[] = TEXT("All Files\0*.*\0");
    // Zero-filled so the dialog opens with no file name already typed and the buffer is
    // terminated.
    WCHAR path[kPathCapacity] = {};
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(OPENFILENAMEW);  // 152 on 64-bit targets
    ofn.lpstrFilter = filter;
    // Filter indices are 1-based, so 1 selects the "All Files" pair.
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path;
    ofn.nMaxFile = static_cast<DWORD>(kPathCapacity);
    // OFN_NOCHANGEDIR keeps the process's current directory where it was, so relative paths used
    // elsewhere resolve as before the dialog. Save asks before overwriting, and open accepts only
    // an existing file.
    ofn.Flags = save ? (OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR)
                     : (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR);
    const BOOL chosen = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    // Cancel and failure both return FALSE, and both give "".
    if (!chosen) return "";
    std::size_t length = 0;
    while (length < kPathCapacity && path[length] != 0) ++length;
    return platform::to_utf8(path, length);
}

}  // namespace

void clipboard_set_text(const std::string& text) {
    // put returns null on success or the text of the step that failed, which becomes the
    // RuntimeError message.
    if (const char* failed = widgets::text_clipboard::put(text)) throw std::runtime_error(failed);
}

std::string clipboard_get_text() {
    // An empty optional means the clipboard could not be opened; a clipboard without text comes
    // back as "" instead.
    std::optional<std::string> text = widgets::text_clipboard::take();
    if (!text) throw std::runtime_error("OpenClipboard failed");
    return std::move(*text);
}

int message_box(const std::string& text, const std::string& title) {
    // No owner window, so the box blocks only this call. The result is the button id (1 for OK) or
    // 0 when the box could not be created.
    return MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
}

std::string open_file_dialog() { return file_dialog(false); }
std::string save_file_dialog() { return file_dialog(true); }

void register_desktop_services(py::module_& m) {
    // py::pos_only after text makes text positional-only: clipboard_set_text(text="x") is refused.
    m.def("clipboard_set_text", &clipboard_set_text, R"doc(Puts text on the clipboard.

Args:
    text: the text.

Raises:
    RuntimeError: "OpenClipboard failed", "GlobalAlloc failed", "GlobalLock
        failed" or "SetClipboardData failed"; the clipboard is closed again.)doc",
          py::arg("text"), py::pos_only());
    m.def("clipboard_get_text", &clipboard_get_text, R"doc(Reads the clipboard's text.

Returns:
    str: the text up to its first zero character; "" when the clipboard holds no text.

Raises:
    RuntimeError: "OpenClipboard failed".
    UnicodeDecodeError: when the text is not UTF-8.)doc");
    // title defaults to "Orvalume" when omitted.
    m.def("message_box", &message_box, R"doc(Shows a message box with an OK button and waits until it is closed.

The App's windows go on running meanwhile.

Args:
    text: the message.
    title: the box's title.

Returns:
    int: 1 when OK closed the box; 0 when it could not be shown.)doc",
          py::arg("text"), py::arg("title") = "Orvalume");
    m.def("open_file_dialog", &open_file_dialog, R"doc(Asks for an existing file to open and waits for the answer.

Returns:
    str: the chosen file's path; "" when cancelled.)doc");
    m.def("save_file_dialog", &save_file_dialog,
          R"doc(Asks for a file name to save to (confirming an overwrite) and waits for the answer.

Returns:
    str: the chosen path; "" when cancelled.)doc");
}

}  // namespace orvalume::bindings
