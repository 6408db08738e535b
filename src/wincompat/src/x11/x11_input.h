// x11/x11_input.h — X pointer and key events as the window messages a
// Win32 window procedure receives.
//
// Keys: WM_KEYDOWN / WM_KEYUP by virtual-key code (WM_SYSKEYDOWN / UP while
// Alt is held without Ctrl, and for F10; codes by x11/keymap.h, so every key
// of every layout has one), followed by the typed text as WM_CHAR units
// (WM_SYSCHAR with Alt) from the input method, so composed and non-ASCII
// characters arrive too. A key press the input method keeps (a dead key,
// the key that completes it) still gets its key-down: with the text the
// input method gives for it, or else before the next key event. Pointer:
// moves and buttons in client coordinates with MK_ flags; wheel buttons 4/5
// (6/7 horizontal) as ±120 with the point in screen coordinates, as Windows
// reports wheel turns.
#pragma once

#include <X11/Xlib.h>

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "wincompat/user32.h"

namespace wincompat::x11 {

struct InputMessage {
    UINT message = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
    // The key or button whose state changes when the window side retrieves
    // the message (sided codes for the modifiers); 0 for none.
    int state_vk = 0;
};

// Shift, Ctrl and Alt as of the message (GetKeyState reports these).
struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// The UTF-16 units a key press with code `vk` types, from the text the
// layout gives it, by Windows' rules: Delete types nothing, Tab a tab even
// with Shift, Ctrl with a letter key that letter's control character
// whatever the layout's letter, and Ctrl+Alt nothing (AltGr, which is not
// Alt on X, still types its characters).
std::u16string typed_units(const std::string& utf8, unsigned vk, const Modifiers& modifiers);

class X11Input {
public:
    // The codes of the keys by their places (x11/keymap.h), read from the
    // server's keyboard description; again when the keyboard changes.
    void read_key_places(Display* display);

    // Appends the messages of one event. The key event must already have
    // been offered to XFilterEvent (the input method) and not consumed.
    void key_event(XKeyEvent& event, XIC input_context, std::vector<InputMessage>& out);
    // A key press the input method consumed: its key-down follows with the
    // text the method gives for it, or before the next key event.
    void key_filtered(const XKeyEvent& event, std::vector<InputMessage>& out);
    void button_event(const XButtonEvent& event, std::vector<InputMessage>& out);
    void motion_event(const XMotionEvent& event, std::vector<InputMessage>& out);
    // Pointer crossings carry the modifier state too: modifiers released
    // over another window must not stay "held".
    void sync_modifiers(unsigned int x_state);

    // Keys released while another client had the keyboard (focus moved
    // away with a key held): key-ups for each key seen down here that the
    // keyboard state `keymap` (XQueryKeymap) no longer holds, so that
    // GetKeyState does not report it held for ever.
    void release_stale_keys(const char keymap[32], std::vector<InputMessage>& out);

    const Modifiers& modifiers() const { return modifiers_; }

private:
    WPARAM mouse_key_flags(unsigned int x_state) const;
    // The key message of a press or release and, for a press, its text.
    void key_messages(XKeyEvent& event, bool press, unsigned long effective, const std::string& text,
                      std::vector<InputMessage>& out);
    // The key-down of a consumed press the input method gave no text for.
    void flush_filtered_press(std::vector<InputMessage>& out);

    std::array<unsigned, 256> place_vk_{};      // code of each keycode's place on a US keyboard
    std::optional<XKeyEvent> filtered_press_;   // consumed by the input method, key-down not yet sent
    Modifiers modifiers_;
    std::bitset<256> keys_down_;
    std::array<unsigned, 256> key_vk_{};        // virtual-key code of each key while down
    std::array<unsigned, 256> key_state_vk_{};  // its sided code (VK_LSHIFT ...) for the key state
};

}  // namespace wincompat::x11
