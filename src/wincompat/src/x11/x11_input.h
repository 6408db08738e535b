// x11/x11_input.h — X pointer and key events as the window messages a
// Win32 window procedure receives.
//
// Keys: WM_KEYDOWN / WM_KEYUP by virtual-key code (WM_SYSKEYDOWN / UP while
// Alt is held without Ctrl, and for F10), followed by the typed text as
// WM_CHAR units (WM_SYSCHAR with Alt) from the input method, so composed
// and non-ASCII characters arrive too. Pointer: moves and buttons in client
// coordinates with MK_ flags; wheel buttons 4/5 (6/7 horizontal) as ±120
// with the point in screen coordinates, as Windows reports wheel turns.
#pragma once

#include <X11/Xlib.h>

#include <array>
#include <bitset>
#include <vector>

#include "wincompat/user32.h"

namespace wincompat::x11 {

struct InputMessage {
    UINT message = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
};

// Shift, Ctrl and Alt as of the message (GetKeyState reports these).
struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

class X11Input {
public:
    // Appends the messages of one event. The key event must already have
    // been offered to XFilterEvent (the input method) and not consumed.
    void key_event(XKeyEvent& event, XIC input_context, std::vector<InputMessage>& out);
    void button_event(const XButtonEvent& event, std::vector<InputMessage>& out);
    void motion_event(const XMotionEvent& event, std::vector<InputMessage>& out);
    // Pointer crossings carry the modifier state too: modifiers released
    // over another window must not stay "held".
    void sync_modifiers(unsigned int x_state);

    // Keys released while another client had the keyboard (focus moved
    // away with a key held): key-ups for each key seen down here that the
    // keyboard state `keymap` (XQueryKeymap) no longer holds, so that
    // GetKeyState does not report it held for ever.
    void release_stale_keys(const char keymap[32], std::vector<InputMessage>& out, std::vector<int>& state_vks);

    const Modifiers& modifiers() const { return modifiers_; }

private:
    WPARAM mouse_key_flags(unsigned int x_state) const;

    Modifiers modifiers_;
    std::bitset<256> keys_down_;
    std::array<unsigned, 256> key_vk_{};        // virtual-key code of each key while down
    std::array<unsigned, 256> key_state_vk_{};  // its sided code (VK_LSHIFT ...) for the key state
};

}  // namespace wincompat::x11
