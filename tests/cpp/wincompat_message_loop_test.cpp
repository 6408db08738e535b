// Tests of the wincompat message queue: posting order and WM_QUIT, sends on
// and across threads, timers and the idle wait, and input that is returned
// to the caller's loop instead of being handled behind its back.
#include <cstring>
#include <future>
#include <thread>

#include "wincompat_test_support.h"

using namespace wct_support;

namespace {

// Dispatches everything queued (paint included) without waiting.
void pump() {
    MSG m;
    // PeekMessageW with PM_REMOVE returns false as soon as nothing is left, so this never blocks.
    // TranslateMessage runs before each dispatch, as in an ordinary loop.
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

}  // namespace

TEST_F(WindowTest, PostedMessagesKeepOrderAndQuitComesLast) {
    HWND hwnd = window();
    // Clearing the pending paint keeps WM_PAINT out of the retrieved list, which must hold only
    // the posted messages.
    ValidateRect(hwnd, nullptr);
    PostMessageW(hwnd, WM_USER + 1, 0, 0);
    PostQuitMessage(7);
    PostMessageW(hwnd, WM_USER + 2, 0, 0);
    // A thread message has no window but still queues behind the window posts.
    PostThreadMessageW(GetCurrentThreadId(), WM_USER + 3, 0, 0);
    std::vector<UINT> got;
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0)) got.push_back(m.message);
    // GetMessageW returns 0 for WM_QUIT, which leaves the loop without recording it. So m still
    // holds the quit message and its exit code 7 afterwards. It is taken only after all three
    // posts, including those posted after it.
    EXPECT_EQ(got, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 3}));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(m.wParam, 7u);
}

TEST_F(WindowTest, SendOnTheSameThreadCallsTheProcedureDirectly) {
    HWND hwnd = window();
    // The hook answers WM_USER with wParam doubled. The same-thread send must return 21*2 = 42 and
    // be recorded exactly once.
    recorder().hook = [](HWND, UINT msg, WPARAM w, LPARAM, LRESULT& result) {
        if (msg != WM_USER) return false;
        result = static_cast<LRESULT>(w) * 2;
        return true;
    };
    EXPECT_EQ(SendMessageW(hwnd, WM_USER, 21, 0), 42);
    EXPECT_EQ(recorder().count(hwnd, WM_USER), 1);
}

// A message sent from another thread reaches the window's procedure on the
// window's own thread, inside its message retrieval, and never shows as a
// queued message; the sender gets the procedure's result.
TEST_F(WindowTest, SendFromAnotherThreadRunsTheProcedureInsideTheWait) {
    HWND hwnd = window();
    // Without this, a pending WM_PAINT could end the GetMessageW below before the sender has
    // posted.
    ValidateRect(hwnd, nullptr);
    const DWORD loop_thread = GetCurrentThreadId();
    DWORD ran_on = 0;
    recorder().hook = [&](HWND, UINT msg, WPARAM w, LPARAM, LRESULT& result) {
        if (msg != WM_USER + 1) return false;
        ran_on = GetCurrentThreadId();
        result = static_cast<LRESULT>(w) + 1;
        return true;
    };
    LRESULT answer = -1;
    std::thread sender([&] {
        answer = SendMessageW(hwnd, WM_USER + 1, 41, 0);
        // Posted only after SendMessageW has returned, so GetMessageW below cannot come back
        // before the send was answered. That answer must be 41+1 = 42.
        PostMessageW(hwnd, WM_USER, 0, 0);
    });
    MSG m;
    ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));  // the send is answered inside; the post ends the wait
    sender.join();
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(ran_on, loop_thread);
    EXPECT_EQ(recorder().count(hwnd, WM_USER + 1), 1);
}

// A close sent from another thread runs the procedure's close handling on
// the window's thread, inside the wait: the default handling destroys the
// window there, and the loop goes on with what was posted afterwards.
TEST_F(WindowTest, CloseSentFromAnotherThreadIsHandledOnTheWindowThread) {
    HWND hwnd = window();
    ValidateRect(hwnd, nullptr);
    LRESULT answer = -1;
    const DWORD loop_thread = GetCurrentThreadId();
    // The send blocks until the window's thread, waiting in GetMessageW, runs the close handling;
    // the default handling answers 0.
    std::thread sender([&] {
        answer = SendMessageW(hwnd, WM_CLOSE, 0, 0);
        PostThreadMessageW(loop_thread, WM_USER, 0, 0);  // ends the wait in any case
    });
    MSG m;
    ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
    sender.join();
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(recorder().count(hwnd, WM_CLOSE), 1);
    // One WM_DESTROY shows the close went on to destroy the window on the loop thread.
    EXPECT_EQ(recorder().count(hwnd, WM_DESTROY), 1);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(WindowTest, IdleWaitWakesOncePerTimerTick) {
    HWND hwnd = window();
    ValidateRect(hwnd, nullptr);
    ASSERT_EQ(SetTimer(hwnd, 1, 16, nullptr), 1u);
    // The rise in wct_wait_count across the loop counts the times the wait slept and woke.
    const long before = wct_wait_count();
    int ticks = 0;
    MSG m;
    // Only WM_TIMER messages advance ticks, so the loop ends at the tenth one.
    while (ticks < 10 && GetMessageW(&m, nullptr, 0, 0)) {
        ticks += m.message == WM_TIMER;
        DispatchMessageW(&m);
    }
    KillTimer(hwnd, 1);
    // About 62 wake-ups a second at 16 ms: one per tick, not a polling loop.
    const long wakeups = wct_wait_count() - before;
    EXPECT_GE(wakeups, 1);
    // Two spare wake-ups allow for other messages; with 10 ticks at most 12 wakes are accepted.
    EXPECT_LE(wakeups, ticks + 2);
    EXPECT_EQ(recorder().count(hwnd, WM_TIMER), 10);
}

// A timer the filter leaves out does not shorten the wait: it would be due
// on every pass and the wait would spin until the awaited window's timer.
TEST_F(WindowTest, FilteredWaitSleepsPastTimersItCannotReturn) {
    HWND other = window();
    HWND awaited = window();
    ValidateRect(other, nullptr);
    ValidateRect(awaited, nullptr);
    // This 1 ms timer belongs to the window the filter excludes, so it is due on every pass during
    // the 60 ms the awaited timer takes.
    SetTimer(other, 1, 1, nullptr);
    SetTimer(awaited, 2, 60, nullptr);
    const long before = wct_wait_count();
    MSG m;
    ASSERT_TRUE(GetMessageW(&m, awaited, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(m.wParam, 2u);
    // A handful of wake-ups, not about one per millisecond, shows the wait slept through until the
    // awaited timer.
    EXPECT_LE(wct_wait_count() - before, 3);
    KillTimer(other, 1);
    KillTimer(awaited, 2);
}

namespace {
// Shared by every test, so a test that uses it resets it first.
int timer_proc_calls = 0;
void CALLBACK count_timer(HWND, UINT, UINT_PTR, DWORD) { ++timer_proc_calls; }
}  // namespace

TEST_F(WindowTest, ReusedTimerIdReplacesTheTimerAndTimerProcRuns) {
    HWND hwnd = window();
    ValidateRect(hwnd, nullptr);
    timer_proc_calls = 0;
    SetTimer(hwnd, 9, 100000, nullptr);
    // Same window and id 9, so this replaces the 100000 ms timer, which would never fire during
    // the test. The replacement fires after 1 ms and calls count_timer.
    SetTimer(hwnd, 9, 1, count_timer);
    MSG m;
    while (timer_proc_calls == 0 && GetMessageW(&m, nullptr, 0, 0)) DispatchMessageW(&m);
    // The loop stops after the first procedure call, so exactly one is expected.
    EXPECT_EQ(timer_proc_calls, 1);
    EXPECT_EQ(recorder().count(hwnd, WM_TIMER), 0);  // the procedure took it instead of the window
    EXPECT_TRUE(KillTimer(hwnd, 9));
    EXPECT_FALSE(KillTimer(hwnd, 9));  // only one timer had that id
}

TEST_F(WindowTest, InjectedInputReachesTheProcedureOnlyWhenTheLoopDispatchesIt) {
    HWND hwnd = window();
    ValidateRect(hwnd, nullptr);
    // Injection runs while the main thread may already be waiting in GetMessageW.
    std::thread injector([&] {
        wct_mouse_move(hwnd, 5, 6);
        wct_resize(hwnd, 120, 80);
        wct_close(hwnd);
    });
    MSG m;
    // Returns only the first injected message, the mouse move. Nothing reaches the procedure until
    // it is dispatched.
    ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
    injector.join();
    EXPECT_EQ(m.message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(m.lParam, MAKELPARAM(5, 6));
    EXPECT_EQ(recorder().count(hwnd, WM_MOUSEMOVE), 0);
    EXPECT_EQ(recorder().count(hwnd, WM_SIZE), 0);  // none yet: the window was never shown
    EXPECT_TRUE(IsWindow(hwnd));
    DispatchMessageW(&m);
    EXPECT_EQ(recorder().count(hwnd, WM_MOUSEMOVE), 1);
    // Dispatches the still-queued resize and close, in injection order.
    pump();
    EXPECT_EQ(recorder().count(hwnd, WM_SIZE), 1);
    EXPECT_FALSE(IsWindow(hwnd));  // WM_CLOSE -> DefWindowProcW -> DestroyWindow
}

// Every test-control call may come from another thread while the window's
// thread waits and dispatches; input arrives complete and in order.
TEST_F(WindowTest, TestControlFromAnotherThreadWhileTheLoopRuns) {
    HWND hwnd = window();
    ShowWindow(hwnd, SW_SHOW);
    // Drops are refused unless the window accepts them, as the dropped-names test checks.
    DragAcceptFiles(hwnd, TRUE);
    constexpr int kRounds = 200;
    const DWORD loop_thread = GetCurrentThreadId();
    std::thread driver([&] {
        const char* names[] = {"/tmp/a"};
        for (int i = 0; i < kRounds; ++i) {
            wct_mouse_move(hwnd, i % 50, 7);
            wct_key(hwnd, 'A', 1);
            wct_key(hwnd, 'A', 0);
            wct_char(hwnd, 'a');
            wct_drop_files(hwnd, 1, 2, names, 1);
            wct_resize(hwnd, 100 + i % 7, 80);
            char title[32];
            wct_get_title(hwnd, title, sizeof title);
            wct_get_pixel(hwnd, 1, 1);
            std::uint32_t pixels[16];
            wct_read_pixels(hwnd, pixels, 16);
            int a = 0, b = 0;
            wct_get_client_size(hwnd, &a, &b);
            wct_get_size_limits(hwnd, &a, &b, &a, &b);
            wct_is_visible(hwnd);
            wct_window_count();
        }
        // Queued after all 200 rounds of input, so the loop sees every injected message before
        // this one ends it.
        PostThreadMessageW(loop_thread, WM_USER, 0, 0);
    });
    int chars = 0, drops = 0;
    MSG m;
    // WM_CHAR is counted straight from the queue. Drops are released with DragFinish and never
    // dispatched. Every other message goes to the procedure, which records the key-downs and mouse
    // moves counted below.
    while (GetMessageW(&m, nullptr, 0, 0) && m.message != WM_USER) {
        chars += m.message == WM_CHAR;
        if (m.message == WM_DROPFILES) {
            ++drops;
            DragFinish(reinterpret_cast<HDROP>(m.wParam));
            continue;
        }
        DispatchMessageW(&m);
    }
    driver.join();
    EXPECT_EQ(chars, kRounds);
    EXPECT_EQ(drops, kRounds);
    EXPECT_EQ(recorder().count(hwnd, WM_KEYDOWN), kRounds);
    EXPECT_EQ(recorder().count(hwnd, WM_MOUSEMOVE), kRounds);
}

TEST_F(WindowTest, KeyStateIsAsOfTheMessageBeingProcessed) {
    HWND hwnd = window();
    ValidateRect(hwnd, nullptr);
    // Shift goes down before 'A' and up before 'b'. All four are only queued at this point.
    wct_key(hwnd, VK_SHIFT, 1);
    wct_char(hwnd, 'A');
    wct_key(hwnd, VK_SHIFT, 0);
    wct_char(hwnd, 'b');
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);  // injected, not yet retrieved
    pump();
    std::vector<std::pair<WPARAM, bool>> chars;
    for (auto& s : recorder().seen)
        if (s.msg == WM_CHAR) chars.emplace_back(s.wparam, s.shift_down);
    // shift_down is what the recorder saw while handling each WM_CHAR. So the key state follows
    // the messages as they are retrieved, not the moment of injection.
    EXPECT_EQ(chars, (std::vector<std::pair<WPARAM, bool>>{{'A', true}, {'b', false}}));
}

TEST_F(WindowTest, KeyAndMouseMessageShapes) {
    HWND hwnd = window();
    ValidateRect(hwnd, nullptr);
    // Takes the next queued message without waiting. An empty queue fails the expectation and
    // returns a zeroed MSG.
    auto next = [] {
        MSG m{};
        EXPECT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
        return m;
    };
    wct_key(hwnd, VK_MENU, 1);
    // With Alt held, both the Alt key-down and the F key-down arrive as WM_SYSKEYDOWN.
    wct_key(hwnd, 'F', 1);
    EXPECT_EQ(next().message, static_cast<UINT>(WM_SYSKEYDOWN));
    EXPECT_EQ(next().message, static_cast<UINT>(WM_SYSKEYDOWN));  // Alt+F
    wct_key(hwnd, VK_CONTROL, 1);
    wct_key(hwnd, 'G', 1);
    // Discards the Ctrl key-down.
    next();
    EXPECT_EQ(next().message, static_cast<UINT>(WM_KEYDOWN));  // Ctrl+Alt+G is not a system key
    wct_key(hwnd, VK_CONTROL, 0);
    wct_key(hwnd, VK_MENU, 0);
    // Discards the Ctrl key-up; Alt's key-up is still queued.
    next();
    EXPECT_LT(GetKeyState(VK_MENU), 0);  // not released until its key-up is retrieved
    // Retrieves the Alt key-up, after which Alt reads as released.
    next();
    EXPECT_GE(GetKeyState(VK_MENU), 0);
    // F10 alone is expected as a system key too.
    wct_key(hwnd, VK_F10, 1);
    EXPECT_EQ(next().message, static_cast<UINT>(WM_SYSKEYDOWN));
    // Expected as WM_LBUTTONDOWN, with MK_LBUTTON set in wParam and the button reported down by
    // GetKeyState.
    wct_mouse_button(hwnd, 3, 4, 0, 1);
    MSG down = next();
    EXPECT_EQ(down.message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(down.wParam & MK_LBUTTON, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
    wct_mouse_wheel(hwnd, 10, 20, -240, 0);
    MSG wheel = next();
    // The wheel position goes in as client coordinates 10,20, but lParam must carry screen
    // coordinates, so the expectation converts them. The delta -240 comes back unchanged from
    // wParam.
    POINT screen{10, 20};
    ClientToScreen(hwnd, &screen);
    EXPECT_EQ(wheel.message, static_cast<UINT>(WM_MOUSEWHEEL));
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel.wParam), -240);
    EXPECT_EQ(GET_X_LPARAM(wheel.lParam), screen.x);
    EXPECT_EQ(GET_Y_LPARAM(wheel.lParam), screen.y);
    // A last argument of 1 is expected to give the horizontal wheel message.
    wct_mouse_wheel(hwnd, 10, 20, 120, 1);
    EXPECT_EQ(next().message, static_cast<UINT>(WM_MOUSEHWHEEL));
    wct_type_text(hwnd, "\xF0\x9F\x98\x80");
    // Text arrives as UTF-16 units, one message each. This character lies beyond the 16-bit range,
    // so it comes as a high surrogate and then a low one.
    EXPECT_EQ(next().wParam, 0xD83Du);
    EXPECT_EQ(next().wParam, 0xDE00u);
}

TEST_F(WindowTest, MinimiseReportsZeroSizeAndRestoreTheClientSize) {
    // The restored WM_SIZE is compared against the 200 by 100 passed here.
    HWND hwnd = window(200, 100);
    ValidateRect(hwnd, nullptr);
    // Clears the creation messages so only the minimise and restore sizes are collected.
    recorder().clear();
    wct_minimize(hwnd);
    wct_restore(hwnd);
    pump();
    std::vector<std::pair<WPARAM, LPARAM>> sizes;
    for (auto& s : recorder().seen)
        if (s.msg == WM_SIZE) sizes.emplace_back(s.wparam, s.lparam);
    EXPECT_EQ(sizes, (std::vector<std::pair<WPARAM, LPARAM>>{{SIZE_MINIMIZED, 0}, {SIZE_RESTORED, MAKELPARAM(200, 100)}}));
}

TEST_F(WindowTest, DroppedNamesAreCutTo259UnitsAndInvalidUnitsBecomeReplacement) {
    HWND hwnd = window();
    ValidateRect(hwnd, nullptr);
    // Fails until DragAcceptFiles below.
    EXPECT_FALSE(wct_drop_files(hwnd, 1, 1, nullptr, 0));  // not accepting drops yet
    DragAcceptFiles(hwnd, TRUE);
    // A 300-unit name plus its NUL, longer than the 260-unit buffer used below. The second name
    // holds a lone high surrogate.
    std::vector<std::uint16_t> long_name(300, 'x');
    long_name.push_back(0);
    const std::uint16_t bad[] = {'a', 0xD800, 'b', 0};
    const std::uint16_t* names[] = {long_name.data(), bad};
    ASSERT_TRUE(wct_drop_files_utf16(hwnd, 7, 8, names, 2));
    // The drop is posted, not sent: nothing reaches the procedure before retrieval.
    EXPECT_EQ(recorder().count(hwnd, WM_DROPFILES), 0);
    MSG m;
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    ASSERT_EQ(m.message, static_cast<UINT>(WM_DROPFILES));
    HDROP drop = reinterpret_cast<HDROP>(m.wParam);
    // 0xFFFFFFFF asks for the number of names. A null buffer asks for a name's full length, 300,
    // without the NUL.
    EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    EXPECT_EQ(DragQueryFileW(drop, 0, nullptr, 0), 300u);
    WCHAR buffer[260];
    // A 260-unit buffer takes 259 units and the NUL, which lands in buffer[259].
    EXPECT_EQ(DragQueryFileW(drop, 0, buffer, 260), 259u);
    EXPECT_EQ(buffer[259], 0);
    // n is the name's length, so the conversion leaves out the NUL. utf8 stays terminated by its
    // zero-initialised tail.
    const UINT n = DragQueryFileW(drop, 1, buffer, 260);
    char utf8[16] = {};
    WideCharToMultiByte(CP_UTF8, 0, buffer, static_cast<int>(n), utf8, sizeof utf8, nullptr, nullptr);
    EXPECT_STREQ(utf8, "a\xEF\xBF\xBD" "b");
    POINT pt{};
    EXPECT_TRUE(DragQueryPoint(drop, &pt));
    EXPECT_EQ(pt.x, 7);
    EXPECT_EQ(pt.y, 8);
    DragFinish(drop);
    // After DragFinish the handle reports no names.
    EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 0u);
}

// A second thread with a window that pumps its queue until told to stop.
struct PumpingThread {
    // Fulfilled once the window exists, so the test can wait for it before sending.
    std::promise<HWND> created;
    std::thread thread;
    // The big icon the window reports after its loop ends. The test reads it only after joining
    // the thread.
    LRESULT icon_seen = 0;
    PumpingThread() {
        thread = std::thread([this] {
            HWND hwnd = make_window();
            ValidateRect(hwnd, nullptr);
            created.set_value(hwnd);
            MSG m;
            while (GetMessageW(&m, nullptr, 0, 0)) DispatchMessageW(&m);
            // Reached once a WM_QUIT, which the test posts to the window, ends the loop. This send
            // on the window's own thread returns the big icon set earlier.
            icon_seen = SendMessageW(hwnd, WM_SETICON, ICON_BIG, 0);
            DestroyWindow(hwnd);
        });
    }
};

// A thread with a window that never pumps until release(), which also
// destroys the window and joins the thread.
struct StuckThread {
    std::promise<HWND> created;
    std::promise<void> released;
    std::thread thread;
    HWND hwnd = nullptr;
    StuckThread() {
        thread = std::thread([this] {
            HWND own = make_window();
            created.set_value(own);
            // The thread blocks here without retrieving messages, so anything sent to its window
            // stays unanswered until release().
            released.get_future().wait();
            DestroyWindow(own);
        });
        // The constructor returns only once the window exists.
        hwnd = created.get_future().get();
    }
    // Each test calls this before the object is destroyed, since a std::thread still joinable at
    // destruction ends the program.
    void release() {
        released.set_value();
        thread.join();
    }
};

TEST_F(WindowTest, BroadcastReachesOtherThreadsAndDoesNotHangOnOneThatDoesNotPump) {
    HWND mine = window();
    ValidateRect(mine, nullptr);
    PumpingThread pumping;
    // Waits until the pumping thread's window exists, so the broadcast reaches it.
    HWND theirs = pumping.created.get_future().get();
    StuckThread stuck;  // never pumps while the broadcast runs
    HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    SendMessageW(HWND_BROADCAST, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));  // returns despite `stuck`
    // Lets the stuck thread destroy its window and finish before the counts are checked.
    stuck.release();
    EXPECT_EQ(recorder().count(mine, WM_SETICON), 1);  // own thread: the procedure directly
    EXPECT_EQ(recorder().count(theirs, WM_SETICON), 1);  // their thread: the procedure, from its loop
    // A WM_QUIT posted to the window ends the pumping thread's GetMessageW loop, after which it
    // stores icon_seen.
    PostMessageW(theirs, WM_QUIT, 0, 0);
    pumping.thread.join();
    EXPECT_EQ(pumping.icon_seen, reinterpret_cast<LRESULT>(icon));  // answered before the broadcast returned
}

TEST_F(WindowTest, SendWithTimeoutGivesUpOnAThreadThatDoesNotPump) {
    PumpingThread pumping;
    HWND theirs = pumping.created.get_future().get();
    StuckThread stuck;  // never pumps while the sends run
    HWND silent = stuck.hwnd;
    HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    const auto lparam = reinterpret_cast<LPARAM>(icon);
    DWORD_PTR answer = 12345;
    // The 20 ms timeout runs out because the stuck thread never retrieves. The result is 0 and
    // answer keeps 12345.
    EXPECT_EQ(SendMessageTimeoutW(silent, WM_SETICON, ICON_BIG, lparam, SMTO_ABORTIFHUNG, 20, &answer), 0);
    EXPECT_EQ(answer, 12345u);  // no answer, nothing written
    // The broadcast with a timeout still succeeds although one of its targets does not pump.
    EXPECT_NE(SendMessageTimeoutW(HWND_BROADCAST, WM_SETICON, ICON_BIG, lparam, SMTO_ABORTIFHUNG, 20, nullptr), 0);
    // Two sends to the pumping window; the second returns the icon the first one set.
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(SendMessageTimeoutW(theirs, WM_SETICON, ICON_BIG, lparam, SMTO_NORMAL, 60000, &answer), 0);
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(lparam));  // the second send gets the first one's icon back
    stuck.release();
    // After release the window is destroyed, so the send fails.
    EXPECT_EQ(SendMessageTimeoutW(silent, WM_SETICON, ICON_BIG, lparam, SMTO_NORMAL, 20, &answer), 0);  // gone
    PostMessageW(theirs, WM_QUIT, 0, 0);
    pumping.thread.join();
}

TEST_F(WindowTest, TrayIconIsRecordedAndClicksArriveAsTheCallbackMessage) {
    HWND hwnd = window();
    ValidateRect(hwnd, nullptr);
    NOTIFYICONDATAW nid{};
    nid.cbSize = sizeof(nid);
    nid.hWnd = hwnd;
    nid.uID = 1;
    nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    nid.uCallbackMessage = WM_APP + 42;
    nid.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wcsncpy_s(nid.szTip, 128, u"Tip \u00E9", _TRUNCATE);
    // Added once; a second NIM_ADD for the same window and uID 1 fails.
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &nid));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &nid));
    nid.uVersion = NOTIFYICON_VERSION_4;
    EXPECT_TRUE(Shell_NotifyIconW(NIM_SETVERSION, &nid));
    ASSERT_EQ(wct_tray_count(), 1);
    char tip[32];
    // The tooltip comes back as UTF-8. That is four ASCII bytes and two for U+00E9, 6 in all.
    EXPECT_EQ(wct_tray_tooltip(0, tip, sizeof tip), 6);
    EXPECT_STREQ(tip, "Tip \xC3\xA9");
    EXPECT_TRUE(wct_tray_icon_is_stock(0));
    EXPECT_EQ(wct_tray_window(0), hwnd);

    wct_mouse_move(hwnd, 3, 4);
    MSG m;
    // Removes the queued mouse move so the click's messages come next. GetCursorPos then gives the
    // position expected in their wParam.
    PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE);
    POINT cursor{};
    GetCursorPos(&cursor);
    ASSERT_TRUE(wct_tray_click(0, 1));
    // With version 4 each click event arrives as the callback message. lParam holds the event in
    // its low word and the icon's uID 1 in its high word, and wParam holds the cursor position.
    for (UINT event : {WM_RBUTTONDOWN, WM_RBUTTONUP}) {
        ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, static_cast<UINT>(WM_APP + 42));
        EXPECT_EQ(LOWORD(m.lParam), event);
        EXPECT_EQ(HIWORD(m.lParam), 1);
        EXPECT_EQ(m.wParam, MAKEWPARAM(cursor.x, cursor.y));
    }

    HMENU menu = CreatePopupMenu();
    InsertMenuW(menu, 0, MF_BYPOSITION, 1, u"Exit");
    // Inserted at position 0 after "Exit", so "First" is listed first, as the recorded item string
    // shows.
    InsertMenuW(menu, 0, MF_BYPOSITION, 2, u"First");
    // Without a scripted choice the menu is dismissed and TrackPopupMenu returns 0. After the
    // script, it returns command 1.
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, 0, hwnd, nullptr), 0);  // dismissed
    wct_script_menu_choice(1);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, 0, hwnd, nullptr), 1);
    char items[32];
    wct_last_menu_items(items, sizeof items);
    EXPECT_STREQ(items, "First\nExit");
    DestroyMenu(menu);

    EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &nid));
    EXPECT_EQ(wct_tray_count(), 0);
}

TEST_F(WindowTest, ClipboardTakesOwnershipAndDialogsFollowTheScript) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(h), "abc", 4);
    GlobalUnlock(h);
    // SetClipboardData returns the handle it was given. The data reads back after the clipboard is
    // closed and reopened.
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), h);
    CloseClipboard();
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE got = GetClipboardData(CF_TEXT);
    ASSERT_NE(got, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(got)), "abc");
    GlobalUnlock(got);
    CloseClipboard();

    WCHAR file[16] = {};
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.lpstrFile = file;
    ofn.nMaxFile = 16;
    // With nothing scripted the dialog reports a cancel.
    EXPECT_FALSE(GetOpenFileNameW(&ofn));  // nothing scripted: cancel
    wct_script_dialog("/a/b.txt");
    EXPECT_TRUE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(std::u16string(file), u"/a/b.txt");
    wct_script_dialog("/much/too/long/for/it.txt");
    // The scripted path is 25 characters and does not fit the 16-unit buffer, so the save dialog
    // fails.
    EXPECT_FALSE(GetSaveFileNameW(&ofn));

    wct_script_message_box(IDNO);
    // The scripted button is returned, and the caption and text passed in are recorded.
    EXPECT_EQ(MessageBoxA(nullptr, "Body", "Title", MB_YESNO), IDNO);
    char caption[16], text[16];
    wct_last_message_box(caption, sizeof caption, text, sizeof text);
    EXPECT_STREQ(caption, "Title");
    EXPECT_STREQ(text, "Body");
}
