// examples/message_probe.cpp — a plain Win32 program that opens windows and
// prints every input message its window procedure receives, one line each,
// to standard output. The end-to-end tests drive it under an X server with
// xdotool and read the lines back; it is also handy for seeing what the
// backend delivers for a key or a wheel turn.
//
// Usage: message_probe [title width height]...   (default: one 400 x 300 window)
//        message_probe --clipboard-set TEXT   owns the clipboard with TEXT until killed
//        message_probe --clipboard-get        prints "clipboard <text>" and ends
//        message_probe --message-box TYPE CAPTION TEXT [windows]
//                                               once the windows are shown, MessageBoxA(NULL, TEXT,
//                                               CAPTION, TYPE) runs; "answer <n>" follows
//        message_probe --fixed [windows]        windows without a sizing border (not resizable)
//        message_probe --post-later [windows]   a second thread posts WM_APP to window 0 after
//                                               a second; its arrival prints "posted <waits>" with
//                                               how often the loop's wait returned until then
//   Each window is resizable (unless --fixed), accepts file drops and paints its client area
//   with the frame background (24, 24, 28) and a 100 x 50 block of
//   (200, 40, 60) at (20, 30). The process ends with 0 once every window is
//   closed.
//
// Output lines (coordinates in client pixels unless noted):
//   ready <index> <hwnd>                 after window <index> is shown
//   size <index> <kind> <w> <h>          WM_SIZE
//   move <index> <x> <y> <mk>            WM_MOUSEMOVE
//   button <index> <msg> <x> <y> <mk>    WM_[LRM]BUTTON{DOWN,UP} by message name
//   wheel <index> <v|h> <delta> <x> <y> <mk>   WM_MOUSE[H]WHEEL, point mapped with ScreenToClient
//   key <index> <msg> <vk> <ctrl> <shift> <alt>  WM_[SYS]KEY{DOWN,UP}; GetKeyState < 0 per modifier
//   char <index> <msg> <unit>            WM_CHAR / WM_SYSCHAR, the UTF-16 unit in decimal
//   drop <index> <x> <y> <path>...       WM_DROPFILES, one line per drop, paths UTF-8
//   close <index>                        WM_CLOSE (then the window is destroyed)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/utf.h"
#include "platform/win32_api.h"
#include "wincompat/testctl.h"

namespace {

struct ProbeWindow {
    std::string title;
    int width = 400;
    int height = 300;
    HWND hwnd = nullptr;
};

std::vector<ProbeWindow> windows;
int live_windows = 0;
int creating = -1;  // the window whose CreateWindowExW runs (its messages come before the handle is known)

int index_of(HWND hwnd) {
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (windows[i].hwnd == hwnd) return static_cast<int>(i);
    return creating;
}

const char* message_name(UINT msg) {
    switch (msg) {
        case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
        case WM_LBUTTONUP: return "WM_LBUTTONUP";
        case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
        case WM_RBUTTONUP: return "WM_RBUTTONUP";
        case WM_MBUTTONDOWN: return "WM_MBUTTONDOWN";
        case WM_MBUTTONUP: return "WM_MBUTTONUP";
        case WM_KEYDOWN: return "WM_KEYDOWN";
        case WM_KEYUP: return "WM_KEYUP";
        case WM_SYSKEYDOWN: return "WM_SYSKEYDOWN";
        case WM_SYSKEYUP: return "WM_SYSKEYUP";
        case WM_CHAR: return "WM_CHAR";
        case WM_SYSCHAR: return "WM_SYSCHAR";
        default: return "?";
    }
}

void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH background = CreateSolidBrush(RGB(24, 24, 28));
    FillRect(dc, &client, background);
    DeleteObject(background);
    HBRUSH block = CreateSolidBrush(RGB(200, 40, 60));
    RECT r{20, 30, 120, 80};
    FillRect(dc, &r, block);
    DeleteObject(block);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    const int index = index_of(hwnd);
    switch (msg) {
        case WM_PAINT:
            paint(hwnd);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE:
            std::printf("size %d %u %u %u\n", index, static_cast<unsigned>(wparam), LOWORD(lparam), HIWORD(lparam));
            break;
        case WM_MOUSEMOVE:
            std::printf("move %d %d %d %u\n", index, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam),
                        static_cast<unsigned>(wparam));
            break;
        case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: case WM_MBUTTONDOWN: case WM_MBUTTONUP:
            std::printf("button %d %s %d %d %u\n", index, message_name(msg), GET_X_LPARAM(lparam),
                        GET_Y_LPARAM(lparam), static_cast<unsigned>(wparam));
            break;
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL: {
            POINT pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            ScreenToClient(hwnd, &pt);
            std::printf("wheel %d %s %d %d %d %u\n", index, msg == WM_MOUSEWHEEL ? "v" : "h",
                        GET_WHEEL_DELTA_WPARAM(wparam), static_cast<int>(pt.x), static_cast<int>(pt.y),
                        static_cast<unsigned>(LOWORD(wparam)));
            break;
        }
        case WM_KEYDOWN: case WM_KEYUP: case WM_SYSKEYDOWN: case WM_SYSKEYUP:
            std::printf("key %d %s %u %d %d %d\n", index, message_name(msg), static_cast<unsigned>(wparam),
                        GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_MENU) < 0);
            break;
        case WM_CHAR:
        case WM_SYSCHAR:
            std::printf("char %d %s %u\n", index, message_name(msg), static_cast<unsigned>(wparam));
            break;
        case WM_DROPFILES: {
            HDROP drop = reinterpret_cast<HDROP>(wparam);
            POINT pt{};
            DragQueryPoint(drop, &pt);
            std::printf("drop %d %d %d", index, static_cast<int>(pt.x), static_cast<int>(pt.y));
            const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
            for (UINT i = 0; i < count; ++i) {
                WCHAR name[1024];
                const UINT length = DragQueryFileW(drop, i, name, 1024);
                std::printf(" %s", orvalume::platform::to_utf8(name, length).c_str());
            }
            std::printf("\n");
            DragFinish(drop);
            break;
        }
        case WM_APP:
            std::printf("posted %ld\n", wct_wait_count());
            break;
        case WM_CLOSE:
            std::printf("close %d\n", index);
            std::fflush(stdout);
            DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            if (--live_windows == 0) PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd, msg, wparam, lparam);
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace

// Puts UTF-8 text on the clipboard as CF_TEXT, the way the module does.
bool set_clipboard(const std::string& text) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    auto* bytes = static_cast<char*>(GlobalLock(memory));
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    const bool ok = SetClipboardData(CF_TEXT, memory) != nullptr;
    if (!ok) GlobalFree(memory);
    CloseClipboard();
    return ok;
}

int clipboard_main(int argc, char** argv) {
    if (std::string(argv[1]) == "--clipboard-set" && argc > 2) {
        if (!set_clipboard(argv[2])) return 1;
        std::printf("clipboard set\n");
        std::fflush(stdout);
        MSG msg;  // stay the owner: requests are answered meanwhile
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
        return 0;
    }
    if (!OpenClipboard(nullptr)) return 1;
    HANDLE data = GetClipboardData(CF_TEXT);
    const char* text = data ? static_cast<const char*>(GlobalLock(data)) : nullptr;
    std::printf("clipboard %s\n", text ? text : "");
    if (data) GlobalUnlock(data);
    CloseClipboard();
    return text ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]).starts_with("--clipboard")) return clipboard_main(argc, argv);
    const bool post_later = argc > 1 && std::string(argv[1]) == "--post-later";
    const bool fixed = argc > 1 && std::string(argv[1]) == "--fixed";
    if (post_later || fixed) {
        --argc;
        ++argv;
    }
    const bool message_box = argc > 4 && std::string(argv[1]) == "--message-box";
    UINT box_type = 0;
    std::string box_caption, box_text;
    if (message_box) {
        box_type = static_cast<UINT>(std::atoi(argv[2]));
        box_caption = argv[3];
        box_text = argv[4];
        argc -= 4;
        argv += 4;
    }
    const DWORD style = fixed ? (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX) : WS_OVERLAPPEDWINDOW;
    for (int i = 1; i + 2 < argc; i += 3) windows.push_back({argv[i], std::atoi(argv[i + 1]), std::atoi(argv[i + 2])});
    if (windows.empty()) windows.push_back({"Orvalume message probe", 400, 300});

    const std::u16string class_name = u"OrvalumeMessageProbe";
    WNDCLASSW wc{};
    wc.lpfnWndProc = window_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    wc.lpszClassName = class_name.c_str();
    RegisterClassW(&wc);

    for (std::size_t i = 0; i < windows.size(); ++i) {
        auto& w = windows[i];
        RECT rect{0, 0, w.width, w.height};
        AdjustWindowRect(&rect, style, FALSE);
        const auto title = orvalume::platform::to_utf16(w.title);
        creating = static_cast<int>(i);
        w.hwnd = CreateWindowExW(0, class_name.c_str(), title.c_str(), style,
                                 40 + 450 * static_cast<int>(i), 40, rect.right - rect.left, rect.bottom - rect.top,
                                 nullptr, nullptr, wc.hInstance, nullptr);
        creating = -1;
        if (!w.hwnd) {
            std::fprintf(stderr, "message_probe: window %zu could not be created\n", i);
            return 1;
        }
        ++live_windows;
        DragAcceptFiles(w.hwnd, TRUE);
        ShowWindow(w.hwnd, SW_SHOW);
        UpdateWindow(w.hwnd);
        std::printf("ready %zu %p\n", i, static_cast<void*>(w.hwnd));
        std::fflush(stdout);
    }

    if (message_box) {
        const int answer = MessageBoxA(nullptr, box_text.c_str(), box_caption.c_str(), box_type);
        std::printf("answer %d\n", answer);
        std::fflush(stdout);
    }
    std::thread poster;
    if (post_later) {
        HWND target = windows[0].hwnd;
        poster = std::thread([target] {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            PostMessageW(target, WM_APP, 0, 0);
        });
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (poster.joinable()) poster.join();
    return static_cast<int>(msg.wParam);
}
