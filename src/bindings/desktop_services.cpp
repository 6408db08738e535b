// bindings/desktop_services.cpp — clipboard text, the message box and the
// file dialogs (see desktop_services.h).
//
// Each call is modal or short and keeps the interpreter lock: callbacks that
// a modal loop dispatches on this thread take the lock again (it nests), and
// no other thread is waited for.
#include "bindings/desktop_services.h"

#include <cstring>
#include <stdexcept>

#include "platform/utf.h"
#include "platform/win32_api.h"

namespace orvalume::bindings {

namespace py = pybind11;

namespace {

// Closes the clipboard when the call leaves, by any road.
class OpenClipboardScope {
public:
    OpenClipboardScope() {
        if (!OpenClipboard(nullptr)) throw std::runtime_error("OpenClipboard failed");
    }
    ~OpenClipboardScope() { CloseClipboard(); }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
};

// A movable block the clipboard has not taken yet; freed unless released.
class PendingGlobal {
public:
    explicit PendingGlobal(HGLOBAL memory) : memory_(memory) {}
    ~PendingGlobal() {
        if (memory_ != nullptr) GlobalFree(memory_);
    }
    PendingGlobal(const PendingGlobal&) = delete;
    PendingGlobal& operator=(const PendingGlobal&) = delete;
    HGLOBAL get() const { return memory_; }
    void release() { memory_ = nullptr; }

private:
    HGLOBAL memory_;
};

constexpr std::size_t kPathCapacity = 260;

std::string file_dialog(bool save) {
    // "All Files", "*.*", and the empty text that ends the filter list.
    static constexpr WCHAR filter[] = u"All Files\0*.*\0";
    WCHAR path[kPathCapacity] = {};
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(OPENFILENAMEW);  // 152 on 64-bit targets
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path;
    ofn.nMaxFile = static_cast<DWORD>(kPathCapacity);
    ofn.Flags = save ? (OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR)
                     : (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR);
    const BOOL chosen = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    if (!chosen) return "";
    std::size_t length = 0;
    while (length < kPathCapacity && path[length] != 0) ++length;
    return platform::to_utf8(path, length);
}

}  // namespace

void clipboard_set_text(const std::string& text) {
    OpenClipboardScope open;
    EmptyClipboard();
    PendingGlobal memory(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
    if (memory.get() == nullptr) throw std::runtime_error("GlobalAlloc failed");
    auto* bytes = static_cast<char*>(GlobalLock(memory.get()));
    if (bytes == nullptr) throw std::runtime_error("GlobalLock failed");
    std::memcpy(bytes, text.data(), text.size());
    bytes[text.size()] = '\0';
    GlobalUnlock(memory.get());
    if (SetClipboardData(CF_TEXT, memory.get()) == nullptr) throw std::runtime_error("SetClipboardData failed");
    memory.release();  // the clipboard owns it now
}

std::string clipboard_get_text() {
    OpenClipboardScope open;
    HANDLE data = GetClipboardData(CF_TEXT);
    if (data == nullptr) return "";
    const auto* bytes = static_cast<const char*>(GlobalLock(data));
    if (bytes == nullptr) return "";
    // Bounded by the block: text put there by another program need not end
    // in a zero byte.
    const std::size_t size = GlobalSize(data);
    std::string text(bytes, strnlen(bytes, size));
    GlobalUnlock(data);
    return text;
}

int message_box(const std::string& text, const std::string& title) {
    return MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
}

std::string open_file_dialog() { return file_dialog(false); }
std::string save_file_dialog() { return file_dialog(true); }

void register_desktop_services(py::module_& m) {
    m.def("clipboard_set_text", &clipboard_set_text);
    m.def("clipboard_get_text", &clipboard_get_text);
    m.def("message_box", &message_box, py::arg("text"), py::arg("title") = "Orvalume");
    m.def("open_file_dialog", &open_file_dialog);
    m.def("save_file_dialog", &save_file_dialog);
}

}  // namespace orvalume::bindings
