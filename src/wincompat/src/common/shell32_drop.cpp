// common/shell32_drop.cpp — file drops: an HDROP owns the UTF-16 names and
// the client drop point until DragFinish.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/window_ops.h"
#include "wincompat/shell32.h"

namespace wincompat {
namespace {

// The names and point of one drop; its address is the HDROP handed out.
struct Drop {
    std::vector<std::u16string> names;
    POINT point{};
};

struct DropStore {
    std::mutex mutex;
    std::map<HDROP, std::unique_ptr<Drop>> drops;
};

DropStore& store() {
    static DropStore s;
    return s;
}

}  // namespace

// Takes ownership of the names; the handle stays valid until free_drop, which DragFinish also
// calls.
HDROP create_drop(std::vector<std::u16string> names, POINT point) {
    auto drop = std::make_unique<Drop>(Drop{std::move(names), point});
    HDROP handle = reinterpret_cast<HDROP>(drop.get());
    std::lock_guard lock(store().mutex);
    store().drops.emplace(handle, std::move(drop));
    return handle;
}

void free_drop(HDROP drop) {
    std::lock_guard lock(store().mutex);
    // Erasing an unknown handle does nothing, so a repeated DragFinish has no effect.
    store().drops.erase(drop);
}

}  // namespace wincompat

using namespace wincompat;

// The flag is stored under the window-system lock, which is released before the backend is told;
// an unknown window changes nothing.
void DragAcceptFiles(HWND hwnd, BOOL accept) {
    {
        auto& system = WindowSystem::get();
        std::lock_guard lock(system.mutex);
        auto record = system.find(hwnd);
        if (!record) return;
        record->accepts_drops = accept != FALSE;
    }
    backend().accept_drops(hwnd, accept != FALSE);
}

UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT buffer_length) {
    std::lock_guard lock(store().mutex);
    auto it = store().drops.find(drop);
    if (it == store().drops.end()) return 0;
    const auto& names = it->second->names;
    // Index 0xFFFFFFFF asks for the number of names.
    if (index == 0xFFFFFFFF) return static_cast<UINT>(names.size());
    if (index >= names.size()) return 0;
    const std::u16string& name = names[index];
    // A null buffer asks for the name's length in UTF-16 units, terminator excluded.
    if (buffer == nullptr) return static_cast<UINT>(name.size());
    if (buffer_length == 0) return 0;
    // The name is cut to leave room for the terminator: a 10-unit name in a 4-unit buffer copies 3
    // units and returns 3.
    const std::size_t n = std::min<std::size_t>(name.size(), buffer_length - 1);
    std::copy_n(name.data(), n, buffer);
    buffer[n] = 0;
    return static_cast<UINT>(n);
}

BOOL DragQueryPoint(HDROP drop, LPPOINT point) {
    std::lock_guard lock(store().mutex);
    auto it = store().drops.find(drop);
    if (it == store().drops.end() || point == nullptr) return FALSE;
    *point = it->second->point;
    return TRUE;  // the point is inside the client area
}

void DragFinish(HDROP drop) { free_drop(drop); }
