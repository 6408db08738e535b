// headless/headless_backend.h — windows in memory, driven by the test
// control (testctl.cpp) and read back by it. Keeps what a user would see:
// titles, icons, the tray, scripted answers to menus and dialogs, the
// clipboard, the pointer and the screen size.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/backend.h"

namespace wincompat {

class HeadlessBackend final : public Backend {
public:
    bool is_headless() const override { return true; }

    bool create_window(HWND hwnd, std::optional<POINT> position, int outer_w, int outer_h,
                       const std::string& title) override;
    void destroy_window(HWND hwnd) override;
    void show_window(HWND, bool) override {}
    void set_title(HWND hwnd, const std::string& utf8) override;
    void set_icon(HWND hwnd, const PixelImage& pixels) override;
    void set_geometry(HWND, int, int, int, int) override {}
    void set_size_hints(HWND, int, int, int, int) override {}
    void set_fullscreen(HWND, bool) override {}
    void accept_drops(HWND, bool) override {}
    void present(HWND, WindowSurface&) override {}
    std::unique_ptr<PixelStore> make_pixel_store(int width, int height) override {
        return heap_pixel_store(width, height);
    }

    SIZE screen_size() override;
    POINT cursor_pos() override;

    bool tray_add(const TrayRecord& record) override;
    bool tray_modify(const TrayRecord& record) override;
    bool tray_delete(HWND hwnd, UINT id) override;
    UINT_PTR popup_menu(HWND owner, const std::vector<NativeMenuItem>& items, int x, int y) override;
    int message_box(HWND owner, const std::string& caption, const std::string& text, UINT type) override;
    std::optional<std::string> file_dialog(HWND owner, bool save, const std::string& initial) override;

    void clipboard_set(UINT format, std::vector<BYTE> data) override;
    void clipboard_clear() override;
    std::optional<std::vector<BYTE>> clipboard_get(UINT format) override;

    // Injected input is posted at once (testctl.cpp): nothing is held here.
    void read_input() override {}
    void wait(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
              std::optional<Clock::time_point> deadline) override;
    void wake(DWORD) override {}

    // ---- test control
    void set_screen_size(int w, int h);
    void fail_next_create();
    void set_cursor(POINT screen_point);
    std::vector<TrayRecord> tray_icons();
    std::optional<PixelImage> icon_of(HWND hwnd);
    void script_menu_choice(int id);
    void script_dialog(std::optional<std::string> path);
    void script_message_box(int result);
    std::string last_menu_items();
    std::pair<std::string, std::string> last_message_box();
    void reset();

private:
    std::mutex mutex_;
    SIZE screen_{1920, 1080};
    bool fail_next_create_ = false;
    POINT cursor_{0, 0};
    std::map<HWND, PixelImage> icons_;
    std::vector<TrayRecord> tray_;
    std::deque<int> menu_choices_;
    std::deque<std::optional<std::string>> dialog_answers_;
    std::deque<int> box_answers_;
    std::string last_menu_;
    std::string last_caption_, last_text_;
    std::map<UINT, std::vector<BYTE>> clipboard_;
};

// The active backend as the headless one; null when another is active.
HeadlessBackend* headless_backend();

}  // namespace wincompat
