// common/user32_paint.cpp — invalid regions and the paint cycle. A window's
// invalid region is kept as its bounding rectangle; WM_PAINT is synthesised
// while it is non-empty. A region marked for erasing (bErase, or invalidated
// by the window system itself) makes BeginPaint send WM_ERASEBKGND first; the
// answer decides fErase. The DCs come from the drawing side.
#include <algorithm>

#include "common/window_ops.h"
#include "wincompat/user32.h"

using namespace wincompat;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    auto record = system.find(hwnd);
    if (!record) return FALSE;
    RECT r = rect ? *rect : RECT{0, 0, record->client_w, record->client_h};
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, record->client_w);
    r.bottom = std::min<LONG>(r.bottom, record->client_h);
    if (r.right <= r.left || r.bottom <= r.top) {
        if (rect != nullptr) return TRUE;  // nothing inside the client area
        r = RECT{0, 0, 0, 0};  // an empty client area still gets its paint
    }
    if (record->invalid) {
        record->update.left = std::min(record->update.left, r.left);
        record->update.top = std::min(record->update.top, r.top);
        record->update.right = std::max(record->update.right, r.right);
        record->update.bottom = std::max(record->update.bottom, r.bottom);
    } else {
        record->update = r;
        record->invalid = true;
        record->erase = false;
    }
    // Once asked for, erasing stays asked for until the paint.
    if (erase) record->erase = true;
    if (auto q = system.queue_of(record->thread_id)) {
        q->cv.notify_all();
        backend().wake(record->thread_id);
    }
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    auto record = system.find(hwnd);
    if (!record) return FALSE;
    // A bounding rectangle cannot lose a part; validate when it is covered.
    const RECT& u = record->update;
    if (rect == nullptr || (rect->left <= u.left && rect->top <= u.top && rect->right >= u.right && rect->bottom >= u.bottom)) {
        record->invalid = false;
        record->erase = false;
    }
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    RECT update{};
    bool erase = false;
    {
        auto& system = WindowSystem::get();
        std::lock_guard lock(system.mutex);
        auto record = system.find(hwnd);
        if (!record || paint == nullptr) return nullptr;
        update = record->invalid ? record->update : RECT{0, 0, 0, 0};
        erase = record->invalid && record->erase;
        record->invalid = false;
        record->erase = false;
    }
    *paint = PAINTSTRUCT{};
    paint->hdc = create_window_dc(hwnd);
    paint->rcPaint = update;
    // The procedure erases (non-zero answer) or leaves it to the painter.
    paint->fErase = erase && paint->hdc && call_window_proc(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) == 0;
    return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (paint == nullptr) return FALSE;
    if (paint->hdc) release_window_dc(paint->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd) { return IsWindow(hwnd) ? create_window_dc(hwnd) : nullptr; }

int ReleaseDC(HWND, HDC dc) {
    if (dc == nullptr) return 0;
    release_window_dc(dc);
    return 1;
}
