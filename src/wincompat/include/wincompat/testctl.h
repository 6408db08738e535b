// wincompat/testctl.h — the test-control API of the headless backend.
//
// Tests drive windows as a user would and read back what a user would see.
// Every function is thread-safe and may be called from any thread, also
// while another thread sleeps in GetMessageW: injected input is queued on
// the window's thread and wakes it; it is then returned by GetMessageW and
// dispatched by the caller's loop like real input (nothing runs behind the
// loop's back). Functions are plain C so the Python tests reach them from
// the built module through ctypes.
//
// Windows are named by their HWND; wct_window_at lists the live top-level
// windows in creation order. Strings are UTF-8. Functions that return int
// return 1 on success and 0 on failure (unknown window, backend not
// headless) unless stated otherwise.
#pragma once

#include "wincompat/types.h"

// Exported with default visibility so the built Python module carries them.
#define WCT_API __attribute__((visibility("default")))

extern "C" {

// ---- backend ------------------------------------------------------------
// Chooses the headless backend for this process. Must come before the first
// window is created; returns 0 when another backend is already active.
WCT_API int wct_use_headless(void);
// 1 while the headless backend is active.
WCT_API int wct_is_headless(void);
// Sets what GetMonitorInfoW reports for the (single) headless monitor.
WCT_API void wct_set_screen_size(int width, int height);
// How many times the calling thread's message wait has woken up so far
// (to check that an idle loop sleeps until its next timer).
WCT_API long wct_wait_count(void);

// ---- windows ------------------------------------------------------------
// The next CreateWindowExW fails as a native window that cannot be made:
// after WM_NCCREATE it returns NULL (cleared by wct_reset).
WCT_API void wct_fail_next_window(void);
WCT_API int wct_window_count(void);
WCT_API HWND wct_window_at(int index);
WCT_API int wct_get_title(HWND hwnd, char* buffer, int capacity);  // returns the full UTF-8 length
WCT_API int wct_is_visible(HWND hwnd);
WCT_API long wct_get_style(HWND hwnd);
WCT_API int wct_get_client_size(HWND hwnd, int* width, int* height);
WCT_API int wct_get_outer_size(HWND hwnd, int* width, int* height);
// The track-size limits as the window procedure answers WM_GETMINMAXINFO
// (sent on demand); 0 where the window leaves a dimension unlimited.
WCT_API int wct_get_size_limits(HWND hwnd, int* min_w, int* min_h, int* max_w, int* max_h);
// The big icon set with WM_SETICON, its size, and its pixels (0xAARRGGBB).
WCT_API int wct_get_icon(HWND hwnd, int* width, int* height);
WCT_API int wct_accepts_drops(HWND hwnd);
WCT_API int wct_is_fullscreen(HWND hwnd);

// ---- presented pixels ---------------------------------------------------
// What the window last showed: the pixels that painting copied to it, as
// 0x00RRGGBB, row by row. Returns the number of pixels (width * height);
// copies at most `capacity` of them.
WCT_API int wct_read_pixels(HWND hwnd, std::uint32_t* out, int capacity);
// One presented pixel as 0x00RRGGBB, or 0xFFFFFFFF outside the window.
WCT_API std::uint32_t wct_get_pixel(HWND hwnd, int x, int y);
// Writes the presented pixels as a PNG file.
WCT_API int wct_save_png(HWND hwnd, const char* path);
// How many times the window's pixels were presented (BitBlt to a window DC).
WCT_API long wct_present_count(HWND hwnd);

// ---- input --------------------------------------------------------------
// Pointer in client coordinates. Buttons: 0 left, 1 right, 2 middle.
WCT_API int wct_mouse_move(HWND hwnd, int x, int y);
WCT_API int wct_mouse_button(HWND hwnd, int x, int y, int button, int down);
// Wheel: delta in multiples of 120; horizontal when `horizontal` is non-zero.
WCT_API int wct_mouse_wheel(HWND hwnd, int x, int y, int delta, int horizontal);
// A key press (down=1) or release (down=0) by Win32 virtual-key code. Shift,
// Ctrl and Alt update GetKeyState as of the message. A press with Alt held
// and Ctrl not held, and F10, arrive as WM_SYSKEYDOWN.
WCT_API int wct_key(HWND hwnd, int vk, int down);
// Typed text: each character as WM_CHAR UTF-16 units (surrogate pairs for
// characters outside the BMP).
WCT_API int wct_type_text(HWND hwnd, const char* utf8);
WCT_API int wct_char(HWND hwnd, unsigned int utf16_unit);
// Files dropped at a client point; names given as UTF-8 or as raw UTF-16
// units (which may be invalid UTF-16), each terminated by a 0 unit.
WCT_API int wct_drop_files(HWND hwnd, int x, int y, const char* const* paths, int count);
WCT_API int wct_drop_files_utf16(HWND hwnd, int x, int y, const std::uint16_t* const* names, int count);
// The user resizes the client area, minimises, restores, closes the window.
WCT_API int wct_resize(HWND hwnd, int width, int height);
WCT_API int wct_minimize(HWND hwnd);
WCT_API int wct_restore(HWND hwnd);
WCT_API int wct_close(HWND hwnd);
// The window system loses what the window shows, as when a window that
// covered it goes away: the presented pixels turn black and the window is
// invalidated for erasing, so that its next paint must show them again.
WCT_API int wct_expose(HWND hwnd);

// ---- tray ---------------------------------------------------------------
// The icons in the notification area (added and not deleted).
WCT_API int wct_tray_count(void);
WCT_API int wct_tray_tooltip(int index, char* buffer, int capacity);  // returns the full UTF-8 length
// 1 when the icon shown is the stock application icon.
WCT_API int wct_tray_icon_is_stock(int index);
WCT_API HWND wct_tray_window(int index);
// A click on the icon: button 0 left, 1 right (posts the down and up
// notifications to the icon's window as its callback message).
WCT_API int wct_tray_click(int index, int button);

// ---- scripted answers ---------------------------------------------------
// Answers queue up in order; with none queued a popup menu returns 0
// (dismissed), a dialog cancels, a message box returns IDOK.
WCT_API void wct_script_menu_choice(int command_id);
WCT_API void wct_script_dialog(const char* path_utf8);  // NULL: cancel
WCT_API void wct_script_message_box(int result);
// The last popup menu's item texts, joined by '\n'; the last message box's
// caption and text; the last dialog's initial file name.
WCT_API int wct_last_menu_items(char* buffer, int capacity);
WCT_API int wct_last_message_box(char* caption, int caption_capacity, char* text, int text_capacity);

// ---- reset --------------------------------------------------------------
// Clears scripted answers, the tray, the clipboard and the key states; for
// use between tests (windows are left alone).
WCT_API void wct_reset(void);

}  // extern "C"
