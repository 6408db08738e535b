// common/shell32_tray.cpp — Shell_NotifyIconW: one record per (hWnd, uID),
// shown through the backend.
#include <map>
#include <mutex>
#include <utility>

#include "common/backend.h"
#include "common/icon_store.h"
#include "common/shell_state.h"
#include "common/text.h"
#include "wincompat/shell32.h"

namespace wincompat {
namespace {

// One record per (hWnd, uID) pair, guarded by mutex; tray_record hands out copies.
struct TrayState {
    std::mutex mutex;
    std::map<std::pair<HWND, UINT>, TrayRecord> records;
};

TrayState& tray() {
    static TrayState s;
    return s;
}

// Copies only the parts selected by uFlags, so a modify with NIF_TIP alone keeps the icon and
// callback message; an unknown icon leaves empty pixels.
void apply(TrayRecord& r, const NOTIFYICONDATAW& d) {
    if (d.uFlags & NIF_MESSAGE) r.callback_message = d.uCallbackMessage;
    if (d.uFlags & NIF_ICON) {
        r.icon = d.hIcon;
        r.stock_icon = is_stock_icon(d.hIcon);
        r.icon_pixels = icon_pixels(d.hIcon).value_or(PixelImage{});
    }
    if (d.uFlags & NIF_TIP) {
        // szTip is scanned for at most 128 units, so an unterminated tip is cut there.
        std::size_t n = 0;
        while (n < 128 && d.szTip[n] != 0) ++n;
        r.tooltip = to_utf8(std::u16string_view(d.szTip, n));
    }
}

}  // namespace

std::optional<TrayRecord> tray_record(HWND hwnd, UINT id) {
    auto& t = tray();
    std::lock_guard lock(t.mutex);
    auto it = t.records.find({hwnd, id});
    if (it == t.records.end()) return std::nullopt;
    return it->second;
}

void tray_forget_all() {
    auto& t = tray();
    std::lock_guard lock(t.mutex);
    t.records.clear();
}

}  // namespace wincompat

using namespace wincompat;

BOOL Shell_NotifyIconW(DWORD message, NOTIFYICONDATAW* data) {
    if (data == nullptr) return FALSE;
    auto& t = tray();
    // The tray lock stays held across the backend calls below.
    std::lock_guard lock(t.mutex);
    const auto key = std::make_pair(data->hWnd, data->uID);
    auto it = t.records.find(key);
    switch (message) {
    case NIM_ADD: {
        // Adding an existing pair fails, and the record is stored only if the backend accepts it.
        if (it != t.records.end()) return FALSE;
        TrayRecord r;
        r.hwnd = data->hWnd;
        r.id = data->uID;
        apply(r, *data);
        if (!backend().tray_add(r)) return FALSE;
        t.records.emplace(key, std::move(r));
        return TRUE;
    }
    case NIM_MODIFY:
        if (it == t.records.end()) return FALSE;
        // The record is updated before the backend is asked, so it keeps the new values even when
        // tray_modify fails.
        apply(it->second, *data);
        return backend().tray_modify(it->second) ? TRUE : FALSE;
    case NIM_DELETE:
        if (it == t.records.end()) return FALSE;
        backend().tray_delete(data->hWnd, data->uID);
        t.records.erase(it);
        return TRUE;
    case NIM_SETVERSION:
        if (it == t.records.end()) return FALSE;
        // Any version is stored and passed to the backend; only versions up to
        // NOTIFYICON_VERSION_4 report success.
        it->second.version = data->uVersion;
        backend().tray_modify(it->second);
        return data->uVersion <= NOTIFYICON_VERSION_4 ? TRUE : FALSE;
    default:
        return FALSE;
    }
}
