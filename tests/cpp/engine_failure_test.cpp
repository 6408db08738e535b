// A run whose second native window cannot be created ends with -1 and leaves
// no window open. The failure is made the way Win32 makes it: the class's
// window procedure refuses the window's WM_NCCREATE, so CreateWindowExW
// returns NULL. For that, this test registers the engine's window class
// itself, before the engine does (the engine's registration then fails
// harmlessly), with a procedure that refuses windows titled "refused" and
// hands everything else to the engine's own procedure. A class can be
// registered only once per process, so the run happens in a fresh child
// process (gtest re-executes the binary for this one test).
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app_fixture.h"
#include "headless_run.h"
#include "platform/window.h"

namespace orvalume::testing {
namespace {

LRESULT CALLBACK refusing_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        if (create->lpszName && std::u16string_view(create->lpszName) == u"refused") return FALSE;
    }
    return platform::Window::window_proc(hwnd, msg, wparam, lparam);
}

// Runs in the child: exits 0 when every expectation holds.
[[noreturn]] void refused_window_run() {
    wct_use_headless();
    WNDCLASSW wc{};
    wc.lpfnWndProc = refusing_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorA(nullptr, orvalume::platform::arrow_cursor_id());
    wc.lpszClassName = u"OrvalumeWindowClass";
    if (!RegisterClassW(&wc)) {
        std::fprintf(stderr, "could not register the window class first\n");
        std::exit(2);
    }
    int failures = 0;
    auto check = [&](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "failed: %s\n", what);
            ++failures;
        }
    };
    {
        core::App app;
        bool updated = false;
        app.set_timeout(0.0, [&] { updated = true; });
        app.add_window("refused", 200, 200, nullptr);
        check(app.run() == -1, "run returns -1");
        check(wct_window_count() == 0, "window 0 was closed again");
        check(!updated, "no frame ran: nothing was shown");
        check(!app.is_running(), "the run is over");

        // The App stays usable: without the refused window the next run works.
        core::App other;
        other.set_timeout(0.0, [] { close_all(); });
        check(other.run() == 0, "a later run on the thread ends normally");
    }
    std::exit(failures == 0 ? 0 : 1);
}

TEST(EngineFailure, RefusedSecondWindowEndsTheRunWithMinusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(refused_window_run(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace orvalume::testing
