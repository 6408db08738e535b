// common/user32_menus.cpp — popup menus: items kept per menu handle and
// shown through the backend.
#include <map>
#include <memory>
#include <mutex>

#include "common/backend.h"
#include "common/text.h"
#include "wincompat/user32.h"

namespace wincompat {
namespace {

// Holds a menu's items in display order, as later handed to the backend.
struct Menu {
    std::vector<NativeMenuItem> items;
};

// Each handle is the address of its heap Menu, which the map owns until DestroyMenu erases it.
struct MenuStore {
    std::mutex mutex;
    std::map<HMENU, std::unique_ptr<Menu>> menus;
};

MenuStore& store() {
    static MenuStore s;
    return s;
}

}  // namespace
}  // namespace wincompat

using namespace wincompat;

HMENU CreatePopupMenu() {
    auto menu = std::make_unique<Menu>();
    HMENU handle = reinterpret_cast<HMENU>(menu.get());
    std::lock_guard lock(store().mutex);
    store().menus.emplace(handle, std::move(menu));
    return handle;
}

// With MF_BYPOSITION the item goes before index `position`, or at the end when that is out of
// range; otherwise `position` is an item id, and the new item goes before the last item with that
// id, e.g. ids 10,20,10 and position 10 give index 2, and an unmatched id appends.
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCWSTR text) {
    std::lock_guard lock(store().mutex);
    auto it = store().menus.find(menu);
    if (it == store().menus.end()) return FALSE;
    auto& items = it->second->items;
    NativeMenuItem item{id, to_utf8(std::u16string_view(text ? text : u"", wide_length(text)))};
    std::size_t at = items.size();
    if (flags & MF_BYPOSITION) {
        if (position < items.size()) at = position;
    } else {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].id == position) at = i;
    }
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
    std::lock_guard lock(store().mutex);
    return store().menus.erase(menu) ? TRUE : FALSE;
}

// Items are copied so the lock is released before the backend shows the menu. With TPM_RETURNCMD
// the chosen id, 0 for none, is returned; otherwise a choice is posted as WM_COMMAND unless
// TPM_NONOTIFY is set.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND hwnd, const RECT*) {
    std::vector<NativeMenuItem> items;
    {
        std::lock_guard lock(store().mutex);
        auto it = store().menus.find(menu);
        if (it == store().menus.end()) return FALSE;
        items = it->second->items;
    }
    const UINT_PTR choice = backend().popup_menu(hwnd, items, x, y);
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(choice);
    if (choice != 0 && !(flags & TPM_NONOTIFY)) PostMessageW(hwnd, WM_COMMAND, choice, 0);
    return TRUE;
}
