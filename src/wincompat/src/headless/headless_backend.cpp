// headless/headless_backend.cpp — the in-memory backend.
#include "headless/headless_backend.h"

#include <utility>

namespace wincompat {

HeadlessBackend* headless_backend() { return dynamic_cast<HeadlessBackend*>(&backend()); }

bool HeadlessBackend::create_window(HWND, std::optional<POINT>, int, int, const std::string&) {
    std::lock_guard lock(mutex_);
    // std::exchange returns the flag and clears it, so one fail_next_create makes only the next
    // creation fail.
    return !std::exchange(fail_next_create_, false);
}

void HeadlessBackend::destroy_window(HWND hwnd) {
    std::lock_guard lock(mutex_);
    // Only the icon is forgotten; the window's tray records stay until tray_delete.
    icons_.erase(hwnd);
}

void HeadlessBackend::set_title(HWND, const std::string&) {}

void HeadlessBackend::set_icon(HWND hwnd, const PixelImage& pixels) {
    std::lock_guard lock(mutex_);
    // An image with no width removes the icon, so icon_of then reports none.
    if (pixels.width <= 0)
        icons_.erase(hwnd);
    else
        icons_[hwnd] = pixels;
}

SIZE HeadlessBackend::screen_size() {
    std::lock_guard lock(mutex_);
    return screen_;
}

POINT HeadlessBackend::cursor_pos() {
    std::lock_guard lock(mutex_);
    return cursor_;
}

bool HeadlessBackend::tray_add(const TrayRecord& record) {
    std::lock_guard lock(mutex_);
    // A pair of window and id may be present only once. A repeated add fails and keeps the first
    // record.
    for (auto& r : tray_)
        if (r.hwnd == record.hwnd && r.id == record.id) return false;
    // Appended, so tray_icons lists icons in the order they were added, which the index-based tray
    // queries depend on.
    tray_.push_back(record);
    return true;
}

bool HeadlessBackend::tray_modify(const TrayRecord& record) {
    std::lock_guard lock(mutex_);
    for (auto& r : tray_)
        if (r.hwnd == record.hwnd && r.id == record.id) {
            // The whole record is replaced, not merged field by field.
            r = record;
            return true;
        }
    return false;
}

bool HeadlessBackend::tray_delete(HWND hwnd, UINT id) {
    std::lock_guard lock(mutex_);
    for (auto it = tray_.begin(); it != tray_.end(); ++it)
        if (it->hwnd == hwnd && it->id == id) {
            // tray_add keeps pairs unique, so at most one record can match.
            tray_.erase(it);
            return true;
        }
    return false;
}

UINT_PTR HeadlessBackend::popup_menu(HWND, const std::vector<NativeMenuItem>& items, int, int) {
    std::lock_guard lock(mutex_);
    // The item texts are joined by newlines and recorded before the answer is chosen, so they are
    // kept even when nothing is scripted.
    last_menu_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) last_menu_ += '\n';
        last_menu_ += items[i].text;
    }
    // With no scripted choice, the menu returns 0.
    if (menu_choices_.empty()) return 0;
    const int choice = menu_choices_.front();
    menu_choices_.pop_front();
    return static_cast<UINT_PTR>(choice);
}

int HeadlessBackend::message_box(HWND, const std::string& caption, const std::string& text, UINT) {
    std::lock_guard lock(mutex_);
    last_caption_ = caption;
    last_text_ = text;
    if (box_answers_.empty()) return 1;  // IDOK
    // Scripted answers are consumed in the order they were scripted, one per box.
    const int answer = box_answers_.front();
    box_answers_.pop_front();
    return answer;
}

std::optional<std::string> HeadlessBackend::file_dialog(HWND, bool, const std::string&) {
    std::lock_guard lock(mutex_);
    // An empty queue and a scripted nullopt both return no path.
    if (dialog_answers_.empty()) return std::nullopt;
    auto answer = dialog_answers_.front();
    dialog_answers_.pop_front();
    return answer;
}

void HeadlessBackend::clipboard_set(UINT format, std::vector<BYTE> data) {
    std::lock_guard lock(mutex_);
    // Setting a format replaces its earlier data; other formats are untouched.
    clipboard_[format] = std::move(data);
}

void HeadlessBackend::clipboard_clear() {
    std::lock_guard lock(mutex_);
    clipboard_.clear();
}

std::optional<std::vector<BYTE>> HeadlessBackend::clipboard_get(UINT format) {
    std::lock_guard lock(mutex_);
    auto it = clipboard_.find(format);
    if (it == clipboard_.end()) return std::nullopt;
    // Returns a copy, so later sets do not change the bytes the caller holds.
    return it->second;
}

void HeadlessBackend::wait(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                           std::optional<Clock::time_point> deadline) {
    // One wait per call: the caller re-examines its queue after every return.
    if (deadline)
        cv.wait_until(lock, *deadline);
    else
        cv.wait(lock);
}

void HeadlessBackend::set_screen_size(int w, int h) {
    std::lock_guard lock(mutex_);
    screen_ = SIZE{w, h};
}

void HeadlessBackend::fail_next_create() {
    std::lock_guard lock(mutex_);
    fail_next_create_ = true;
}

void HeadlessBackend::set_cursor(POINT p) {
    std::lock_guard lock(mutex_);
    cursor_ = p;
}

std::vector<TrayRecord> HeadlessBackend::tray_icons() {
    std::lock_guard lock(mutex_);
    return tray_;
}

std::optional<PixelImage> HeadlessBackend::icon_of(HWND hwnd) {
    std::lock_guard lock(mutex_);
    auto it = icons_.find(hwnd);
    if (it == icons_.end()) return std::nullopt;
    return it->second;
}

void HeadlessBackend::script_menu_choice(int id) {
    std::lock_guard lock(mutex_);
    menu_choices_.push_back(id);
}

void HeadlessBackend::script_dialog(std::optional<std::string> path) {
    std::lock_guard lock(mutex_);
    dialog_answers_.push_back(std::move(path));
}

void HeadlessBackend::script_message_box(int result) {
    std::lock_guard lock(mutex_);
    box_answers_.push_back(result);
}

std::string HeadlessBackend::last_menu_items() {
    std::lock_guard lock(mutex_);
    return last_menu_;
}

std::pair<std::string, std::string> HeadlessBackend::last_message_box() {
    std::lock_guard lock(mutex_);
    return {last_caption_, last_text_};
}

// The screen size, the pointer position and window icons are kept. Only the failure flag, the
// tray, the scripted answers, the recorded texts and the clipboard are cleared.
void HeadlessBackend::reset() {
    std::lock_guard lock(mutex_);
    fail_next_create_ = false;
    tray_.clear();
    menu_choices_.clear();
    dialog_answers_.clear();
    box_answers_.clear();
    last_menu_.clear();
    last_caption_.clear();
    last_text_.clear();
    clipboard_.clear();
}

}  // namespace wincompat
