// common/user32_dialogs.cpp — message boxes, the clipboard and the file
// dialogs, answered by the backend.
#include <cstring>
#include <map>
#include <mutex>

#include "common/backend.h"
#include "common/shell_state.h"
#include "common/text.h"
#include "wincompat/comdlg32.h"
#include "wincompat/kernel32.h"
#include "wincompat/user32.h"

namespace wincompat {
namespace {

// The clipboard as the program sees it: open state and the HGLOBALs it owns
// (data set by the program, or copies handed out by GetClipboardData).
struct ClipboardState {
    std::mutex mutex;
    bool open = false;
    // One handle per format; each is freed when replaced, on EmptyClipboard and on
    // clipboard_reset.
    std::map<UINT, HGLOBAL> owned;
};

ClipboardState& clipboard() {
    static ClipboardState s;
    return s;
}

// Frees and forgets the handle owned for format, if there is one.
void free_owned(ClipboardState& c, UINT format) {
    auto it = c.owned.find(format);
    if (it != c.owned.end()) {
        GlobalFree(it->second);
        c.owned.erase(it);
    }
}

BOOL file_dialog(OPENFILENAMEW* ofn, bool save) {
    // The caller's buffer must exist and have room; its current contents are passed to the backend
    // as the initial path.
    if (ofn == nullptr || ofn->lpstrFile == nullptr || ofn->nMaxFile == 0) return FALSE;
    const std::string initial = to_utf8(std::u16string_view(ofn->lpstrFile, wide_length(ofn->lpstrFile)));
    auto answer = backend().file_dialog(ofn->hwndOwner, save, initial);
    // When the backend gives no path the call fails and the buffer is left untouched.
    if (!answer) return FALSE;
    const std::u16string path = to_utf16(*answer);
    if (path.size() + 1 > ofn->nMaxFile) return FALSE;  // does not fit the caller's buffer
    std::copy(path.begin(), path.end(), ofn->lpstrFile);
    ofn->lpstrFile[path.size()] = 0;
    const auto slash = path.find_last_of(u"/\\");
    // Example: "C:\dir\a.txt" has its last separator at index 6 and its dot at 8, so nFileOffset
    // is 7 and nFileExtension 9; a dot before the file name, as in "/my.dir/file", gives 0.
    ofn->nFileOffset = static_cast<WORD>(slash == std::u16string::npos ? 0 : slash + 1);
    const auto dot = path.find_last_of(u'.');
    ofn->nFileExtension = static_cast<WORD>(dot == std::u16string::npos || dot < ofn->nFileOffset ? 0 : dot + 1);
    return TRUE;
}

}  // namespace

void clipboard_reset() {
    auto& c = clipboard();
    std::lock_guard lock(c.mutex);
    for (auto& [format, handle] : c.owned) GlobalFree(handle);
    c.owned.clear();
    c.open = false;
}

}  // namespace wincompat

using namespace wincompat;

int MessageBoxA(HWND hwnd, LPCSTR text, LPCSTR caption, UINT type) {
    // A null caption shows "Error", and null text shows an empty message.
    return backend().message_box(hwnd, caption ? caption : "Error", text ? text : "", type);
}

BOOL OpenClipboard(HWND) {
    auto& c = clipboard();
    std::lock_guard lock(c.mutex);
    // Only one open at a time, process-wide; the window passed is ignored.
    if (c.open) return FALSE;
    c.open = true;
    return TRUE;
}

BOOL CloseClipboard() {
    auto& c = clipboard();
    std::lock_guard lock(c.mutex);
    if (!c.open) return FALSE;
    c.open = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    auto& c = clipboard();
    std::lock_guard lock(c.mutex);
    if (!c.open) return FALSE;
    // Handles the program set or was handed are freed here, and the backend's data is cleared too.
    for (auto& [format, handle] : c.owned) GlobalFree(handle);
    c.owned.clear();
    backend().clipboard_clear();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    auto& c = clipboard();
    std::lock_guard lock(c.mutex);
    if (!c.open || data == nullptr) return nullptr;
    // GlobalSize returns the size asked of GlobalAlloc, so exactly those bytes are copied to the
    // backend.
    const std::size_t size = GlobalSize(data);
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(data));
    if (bytes == nullptr) return nullptr;
    std::vector<BYTE> copy(bytes, bytes + size);
    GlobalUnlock(data);
    backend().clipboard_set(format, std::move(copy));
    // A handle already owned for this format is freed before the new one is recorded.
    free_owned(c, format);
    c.owned[format] = data;  // the clipboard owns the handle from now on
    return data;
}

HANDLE GetClipboardData(UINT format) {
    auto& c = clipboard();
    std::lock_guard lock(c.mutex);
    if (!c.open) return nullptr;
    auto data = backend().clipboard_get(format);
    if (!data) return nullptr;
    // The extra zero byte terminates text, so GlobalSize of the result is one more than the data.
    // The handle stays owned by the clipboard: the next get or set of the same format,
    // EmptyClipboard or clipboard_reset frees it.
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, data->size() + 1);  // + NUL for text formats
    auto* bytes = static_cast<BYTE*>(GlobalLock(handle));
    std::memcpy(bytes, data->data(), data->size());
    bytes[data->size()] = 0;
    GlobalUnlock(handle);
    free_owned(c, format);
    c.owned[format] = handle;
    return handle;
}

BOOL GetOpenFileNameW(OPENFILENAMEW* ofn) { return file_dialog(ofn, false); }
BOOL GetSaveFileNameW(OPENFILENAMEW* ofn) { return file_dialog(ofn, true); }
