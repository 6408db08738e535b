// headless/testctl.cpp — the test-control API (wincompat/testctl.h): reads
// window state, injects input as posted messages, scripts answers.
#include "wincompat/testctl.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

#include "common/input_feed.h"
#include "common/shell_state.h"
#include "common/text.h"
#include "common/window_ops.h"
#include "headless/headless_backend.h"
#include "wincompat/kernel32.h"
#include "wincompat/shell32.h"
#include "wincompat/user32.h"

using namespace wincompat;

namespace {

// What the simulated user holds down right now (not what the program has
// seen yet: that is the thread's key state, updated on retrieval).
struct UserState {
    // Guards down. mouse_flags, wct_mouse_button, wct_key and wct_reset each take it.
    std::mutex mutex;
    // Indexed by sided virtual-key code, so every key from 1 to 255 has its own slot and generic
    // modifiers are stored as their left-hand key.
    std::array<bool, 256> down{};
};

UserState& user() {
    static UserState s;
    return s;
}

// Returns the record as a shared pointer, so it stays usable after system.mutex is released.
std::shared_ptr<WindowRecord> lookup(HWND hwnd) {
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    return system.find(hwnd);
}

// Copies at most capacity - 1 bytes plus a terminator and returns the full length, so a caller can
// measure with a null buffer first. "Hello" with capacity 4 writes "Hel" and returns 5.
int copy_out(const std::string& text, char* buffer, int capacity) {
    if (buffer != nullptr && capacity > 0) {
        const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity - 1));
        std::memcpy(buffer, text.data(), n);
        buffer[n] = 0;
    }
    return static_cast<int>(text.size());
}

// Built from the simulated user's state, not the program's. Either side of Shift or Control sets
// its flag.
WPARAM mouse_flags() {
    auto& u = user();
    std::lock_guard lock(u.mutex);
    WPARAM flags = 0;
    if (u.down[VK_LBUTTON]) flags |= MK_LBUTTON;
    if (u.down[VK_RBUTTON]) flags |= MK_RBUTTON;
    if (u.down[VK_MBUTTON]) flags |= MK_MBUTTON;
    if (u.down[VK_LSHIFT] || u.down[VK_RSHIFT]) flags |= MK_SHIFT;
    if (u.down[VK_LCONTROL] || u.down[VK_RCONTROL]) flags |= MK_CONTROL;
    return flags;
}

// Moves the simulated pointer to a client point; false for unknown windows.
bool place_cursor(HWND hwnd, int x, int y, POINT& screen) {
    // Starts from the client point; ClientToScreen converts it in place and fails for unknown
    // windows.
    screen = POINT{x, y};
    if (!ClientToScreen(hwnd, &screen)) return false;
    // Only the headless backend keeps a pointer position to update.
    if (auto* headless = headless_backend()) headless->set_cursor(screen);
    return true;
}

// VK_SHIFT, VK_CONTROL and VK_MENU are recorded as their left-hand keys; other codes pass through.
int sided(int vk) {
    switch (vk) {
    case VK_SHIFT: return VK_LSHIFT;
    case VK_CONTROL: return VK_LCONTROL;
    case VK_MENU: return VK_LMENU;
    default: return vk;
    }
}

// The reverse of sided. The posted wParam carries the generic code, e.g. VK_RSHIFT becomes
// VK_SHIFT.
int generic(int vk) {
    switch (vk) {
    case VK_LSHIFT: case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL: case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU: case VK_RMENU: return VK_MENU;
    default: return vk;
    }
}

// Stops at the first failed post; units already posted stay queued.
bool post_units(HWND hwnd, const std::u16string& units) {
    for (char16_t u : units)
        if (!post_input(hwnd, WM_CHAR, u, 1, 0)) return false;
    return true;
}

}  // namespace

extern "C" {

int wct_use_headless(void) { return select_headless_backend() ? 1 : 0; }
int wct_is_headless(void) { return backend_is_headless() ? 1 : 0; }

void wct_set_screen_size(int width, int height) {
    // Each side is clamped to at least 1 pixel.
    if (auto* headless = headless_backend()) headless->set_screen_size(std::max(1, width), std::max(1, height));
}

long wct_wait_count(void) { return wait_wakeups(); }

void wct_fail_next_window(void) {
    if (auto* headless = headless_backend()) headless->fail_next_create();
}

int wct_window_count(void) {
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    // Counted from creation_order, which wct_window_at indexes as well.
    return static_cast<int>(system.creation_order.size());
}

HWND wct_window_at(int index) {
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    // Out-of-range indexes give null.
    if (index < 0 || index >= static_cast<int>(system.creation_order.size())) return nullptr;
    return system.creation_order[static_cast<std::size_t>(index)];
}

int wct_get_title(HWND hwnd, char* buffer, int capacity) {
    std::u16string title;
    {
        auto& system = WindowSystem::get();
        std::lock_guard lock(system.mutex);
        auto record = system.find(hwnd);
        if (!record) return 0;
        // The title is copied under the lock and converted to UTF-8 after the lock is released.
        title = record->title;
    }
    return copy_out(to_utf8(title), buffer, capacity);
}

int wct_is_visible(HWND hwnd) { return IsWindowVisible(hwnd) ? 1 : 0; }
long wct_get_style(HWND hwnd) { return static_cast<long>(GetWindowLongPtrW(hwnd, GWL_STYLE)); }

int wct_get_client_size(HWND hwnd, int* width, int* height) {
    RECT r{};
    // The client rectangle starts at 0, so right and bottom are the width and the height.
    if (!GetClientRect(hwnd, &r)) return 0;
    if (width) *width = r.right;
    if (height) *height = r.bottom;
    return 1;
}

int wct_get_outer_size(HWND hwnd, int* width, int* height) {
    RECT r{};
    if (!GetWindowRect(hwnd, &r)) return 0;
    if (width) *width = r.right - r.left;
    if (height) *height = r.bottom - r.top;
    return 1;
}

int wct_get_size_limits(HWND hwnd, int* min_w, int* min_h, int* max_w, int* max_h) {
    auto record = lookup(hwnd);
    if (!record) return 0;
    // On the window's thread ask the procedure; elsewhere its last answer.
    if (record->thread_id == GetCurrentThreadId()) query_minmax(hwnd);
    // query_minmax has already run without system.mutex held; the limits are then read under the
    // lock.
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    if (min_w) *min_w = record->min_track_w;
    if (min_h) *min_h = record->min_track_h;
    if (max_w) *max_w = record->max_track_w;
    if (max_h) *max_h = record->max_track_h;
    return 1;
}

int wct_get_icon(HWND hwnd, int* width, int* height) {
    auto* headless = headless_backend();
    // Only the headless backend keeps icons; with any other backend this reports none.
    if (!headless) return 0;
    auto icon = headless->icon_of(hwnd);
    if (!icon) return 0;
    if (width) *width = icon->width;
    if (height) *height = icon->height;
    return 1;
}

int wct_accepts_drops(HWND hwnd) {
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    auto record = system.find(hwnd);
    return record && record->accepts_drops ? 1 : 0;
}

int wct_is_fullscreen(HWND hwnd) {
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    auto record = system.find(hwnd);
    return record && record->fullscreen ? 1 : 0;
}

int wct_read_pixels(HWND hwnd, std::uint32_t* out, int capacity) {
    auto surface = window_surface(hwnd);
    if (!surface) return 0;
    std::lock_guard lock(surface->mutex);
    // The full pixel count is returned even when fewer are copied, so a caller can size its
    // buffer. A 100×50 surface gives 5000.
    const int total = surface->width * surface->height;
    if (out != nullptr && capacity > 0 && surface->pixels) {
        // The top byte of a stored pixel is no part of its colour.
        const int count = std::min(total, capacity);
        for (int i = 0; i < count; ++i) out[i] = surface->pixels[i] & 0x00FFFFFF;
    }
    return total;
}

std::uint32_t wct_get_pixel(HWND hwnd, int x, int y) {
    auto surface = window_surface(hwnd);
    // 0xFFFFFFFF marks failure. A pixel read here can never have that value, because its top byte
    // is cleared.
    if (!surface) return 0xFFFFFFFF;
    std::lock_guard lock(surface->mutex);
    if (x < 0 || y < 0 || x >= surface->width || y >= surface->height || !surface->pixels) return 0xFFFFFFFF;
    return surface->pixels[static_cast<std::size_t>(y) * surface->width + x] & 0x00FFFFFF;
}

int wct_save_png(HWND hwnd, const char* path) {
    auto surface = window_surface(hwnd);
    if (!surface || path == nullptr) return 0;
    std::vector<std::uint32_t> copy;
    int w = 0, h = 0;
    {
        std::lock_guard lock(surface->mutex);
        w = surface->width;
        h = surface->height;
        // Copied under the surface's lock, so PNG encoding runs without holding it.
        if (surface->pixels) copy.assign(surface->pixels, surface->pixels + static_cast<std::size_t>(w) * h);
    }
    // An empty surface, or one without pixels, writes nothing and returns 0.
    if (w <= 0 || h <= 0 || copy.empty()) return 0;
    // cairo draws from the copy's memory without copying it, so copy must outlive image. RGB24
    // ignores each pixel's top byte, and the stride is 4 bytes per pixel.
    cairo_surface_t* image = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(copy.data()),
                                                                 CAIRO_FORMAT_RGB24, w, h, w * 4);
    const bool ok = cairo_surface_write_to_png(image, path) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(image);
    return ok ? 1 : 0;
}

long wct_present_count(HWND hwnd) {
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    auto record = system.find(hwnd);
    return record ? record->present_count : 0;
}

int wct_mouse_move(HWND hwnd, int x, int y) {
    POINT screen{};
    if (!place_cursor(hwnd, x, y, screen)) return 0;
    // Client coordinates go in lParam, and the flags reflect what is held right now.
    return post_input(hwnd, WM_MOUSEMOVE, mouse_flags(), MAKELPARAM(x, y), 0) ? 1 : 0;
}

int wct_mouse_button(HWND hwnd, int x, int y, int button, int down) {
    static constexpr UINT kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static constexpr int kVk[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
    if (button < 0 || button > 2) return 0;
    POINT screen{};
    if (!place_cursor(hwnd, x, y, screen)) return 0;
    {
        auto& u = user();
        std::lock_guard lock(u.mutex);
        // The state changes before mouse_flags runs. A press therefore reports its own button in
        // the flags, and a release no longer does.
        u.down[kVk[button]] = down != 0;
    }
    // Each up message follows its down message by one; WM_LBUTTONDOWN + 1 is WM_LBUTTONUP.
    const UINT msg = kDown[button] + (down ? 0 : 1);
    return post_input(hwnd, msg, mouse_flags(), MAKELPARAM(x, y), kVk[button]) ? 1 : 0;
}

int wct_mouse_wheel(HWND hwnd, int x, int y, int delta, int horizontal) {
    POINT screen{};
    if (!place_cursor(hwnd, x, y, screen)) return 0;
    // The delta goes in the high word as a signed 16-bit value, so -120 stays negative.
    const WPARAM wparam = MAKEWPARAM(mouse_flags(), static_cast<short>(delta));
    // Wheel messages carry screen coordinates in lParam, unlike the other mouse messages here.
    return post_input(hwnd, horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL, wparam, MAKELPARAM(screen.x, screen.y), 0) ? 1
                                                                                                                : 0;
}

int wct_key(HWND hwnd, int vk, int down) {
    // The range check keeps vk inside the 256-slot state array.
    if (vk <= 0 || vk > 255 || !IsWindow(hwnd)) return 0;
    const int key = sided(vk);
    bool alt = false, ctrl = false;
    {
        auto& u = user();
        std::lock_guard lock(u.mutex);
        // A press is recorded before the modifiers are read, and a release is recorded after. Alt
        // therefore counts as held both when it goes down and when it comes up: pressing Alt posts
        // WM_SYSKEYDOWN and releasing it posts WM_SYSKEYUP.
        if (down) u.down[key] = true;
        alt = u.down[VK_LMENU] || u.down[VK_RMENU];
        ctrl = u.down[VK_LCONTROL] || u.down[VK_RCONTROL];
        if (!down) u.down[key] = false;
    }
    // Alt without Control, or F10, makes a system key; Ctrl+Alt combinations post ordinary key
    // messages.
    const bool system_key = (alt && !ctrl) || generic(key) == VK_F10;
    const UINT msg = down ? (system_key ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system_key ? WM_SYSKEYUP : WM_KEYUP);
    // A repeat count of 1 goes in the low word. Bit 29 marks Alt held, and bits 30 and 31 are both
    // set for a release.
    LPARAM lparam = 1;
    if (alt) lparam |= LPARAM{1} << 29;
    if (!down) lparam |= LPARAM{3} << 30;
    // Passed through DWORD, so only the low 32 bits of the built value are kept.
    return post_input(hwnd, msg, static_cast<WPARAM>(generic(key)), static_cast<LPARAM>(static_cast<DWORD>(lparam)), key)
               ? 1
               : 0;
}

int wct_type_text(HWND hwnd, const char* utf8) {
    if (utf8 == nullptr || !IsWindow(hwnd)) return 0;
    // Characters beyond U+FFFF become two surrogate units and thus two WM_CHAR messages.
    return post_units(hwnd, to_utf16(utf8)) ? 1 : 0;
}

int wct_char(HWND hwnd, unsigned int utf16_unit) {
    // Only a single UTF-16 unit is accepted; larger values return 0 without posting.
    if (utf16_unit > 0xFFFF) return 0;
    return post_input(hwnd, WM_CHAR, utf16_unit, 1, 0) ? 1 : 0;
}

int wct_drop_files(HWND hwnd, int x, int y, const char* const* paths, int count) {
    if (count < 0 || (count > 0 && paths == nullptr)) return 0;
    std::vector<std::u16string> names;
    // A null entry becomes an empty name rather than ending the list.
    for (int i = 0; i < count; ++i) names.push_back(to_utf16(paths[i] ? paths[i] : ""));
    return post_drop(hwnd, std::move(names), POINT{x, y}) ? 1 : 0;
}

int wct_drop_files_utf16(HWND hwnd, int x, int y, const std::uint16_t* const* names, int count) {
    if (count < 0 || (count > 0 && names == nullptr)) return 0;
    std::vector<std::u16string> list;
    for (int i = 0; i < count; ++i) {
        std::u16string name;
        // Each name ends at its zero unit; a null entry gives an empty name.
        for (const std::uint16_t* p = names[i]; p && *p; ++p) name.push_back(static_cast<char16_t>(*p));
        list.push_back(std::move(name));
    }
    return post_drop(hwnd, std::move(list), POINT{x, y}) ? 1 : 0;
}

int wct_resize(HWND hwnd, int width, int height) {
    if (width < 0 || height < 0) return 0;
    // Negative sizes are refused; zero is allowed.
    return post_resize(hwnd, width, height, SIZE_RESTORED) ? 1 : 0;
}

// A minimize is posted with a size of 0 by 0.
int wct_minimize(HWND hwnd) { return post_resize(hwnd, 0, 0, SIZE_MINIMIZED) ? 1 : 0; }

int wct_expose(HWND hwnd) {
    auto surface = window_surface(hwnd);
    if (!surface) return 0;
    {
        std::lock_guard lock(surface->mutex);
        // Clearing to zero makes any area the program does not repaint read back as 0.
        if (surface->pixels)
            std::fill_n(surface->pixels, static_cast<std::size_t>(surface->width) * surface->height, 0u);
        surface->all_changed = true;
    }
    // Erasing is requested, so the whole client area is repainted.
    return InvalidateRect(hwnd, nullptr, TRUE) ? 1 : 0;
}

int wct_restore(HWND hwnd) {
    int w = 0, h = 0;
    {
        auto& system = WindowSystem::get();
        std::lock_guard lock(system.mutex);
        auto record = system.find(hwnd);
        if (!record) return 0;
        w = record->client_w;
        h = record->client_h;
    }
    // The record's current client size is posted again with SIZE_RESTORED.
    return post_resize(hwnd, w, h, SIZE_RESTORED) ? 1 : 0;
}

int wct_close(HWND hwnd) { return post_close(hwnd) ? 1 : 0; }

int wct_tray_count(void) {
    auto* headless = headless_backend();
    return headless ? static_cast<int>(headless->tray_icons().size()) : 0;
}

namespace {
// Works on a copy of the tray list; an index is a position in the order the icons were added.
std::optional<TrayRecord> tray_at(int index) {
    auto* headless = headless_backend();
    if (!headless || index < 0) return std::nullopt;
    auto icons = headless->tray_icons();
    if (index >= static_cast<int>(icons.size())) return std::nullopt;
    return icons[static_cast<std::size_t>(index)];
}
}  // namespace

int wct_tray_tooltip(int index, char* buffer, int capacity) {
    auto record = tray_at(index);
    return record ? copy_out(record->tooltip, buffer, capacity) : 0;
}

int wct_tray_icon_is_stock(int index) {
    auto record = tray_at(index);
    return record && record->stock_icon ? 1 : 0;
}

HWND wct_tray_window(int index) {
    auto record = tray_at(index);
    return record ? record->hwnd : nullptr;
}

int wct_tray_click(int index, int button) {
    auto record = tray_at(index);
    // Only button 0 (left) and button 1 (right) are accepted.
    if (!record || button < 0 || button > 1) return 0;
    const UINT down = button == 0 ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
    // Posts a down event, then its up event (down + 1). The up is skipped if the down fails.
    return post_tray_event(record->hwnd, record->id, down) && post_tray_event(record->hwnd, record->id, down + 1) ? 1
                                                                                                                  : 0;
}

void wct_script_menu_choice(int command_id) {
    if (auto* headless = headless_backend()) headless->script_menu_choice(command_id);
}

void wct_script_dialog(const char* path_utf8) {
    // A null path scripts an answer of no path, which file_dialog then returns as nullopt.
    if (auto* headless = headless_backend())
        headless->script_dialog(path_utf8 ? std::optional<std::string>(path_utf8) : std::nullopt);
}

void wct_script_message_box(int result) {
    if (auto* headless = headless_backend()) headless->script_message_box(result);
}

int wct_last_menu_items(char* buffer, int capacity) {
    auto* headless = headless_backend();
    return headless ? copy_out(headless->last_menu_items(), buffer, capacity) : 0;
}

int wct_last_message_box(char* caption, int caption_capacity, char* text, int text_capacity) {
    auto* headless = headless_backend();
    if (!headless) return 0;
    auto [c, t] = headless->last_message_box();
    copy_out(c, caption, caption_capacity);
    copy_out(t, text, text_capacity);
    // Returns 1 even when no box has been shown; both strings are then empty.
    return 1;
}

void wct_reset(void) {
    if (auto* headless = headless_backend()) headless->reset();
    tray_forget_all();
    clipboard_reset();
    {
        auto& u = user();
        std::lock_guard lock(u.mutex);
        u.down.fill(false);
    }
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    // Each thread queue's key_down is cleared too, so the key state the program sees matches the
    // released simulated keys. Windows are left open.
    for (auto& [thread, queue] : system.queues) queue->key_down.fill(0);
}

}  // extern "C"
