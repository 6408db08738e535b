// x11/x11_input.cpp — key translation (keysym, virtual key, text), the key
// places of the keyboard, and pointer translation.
#include "x11/x11_input.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstring>
#include <string>

#include "x11/keymap.h"
#include "x11/utf16_text.h"

namespace wincompat::x11 {
namespace {

constexpr int wheel_up = 4, wheel_down = 5, wheel_left = 6, wheel_right = 7;

// The text a key press types, as UTF-8, and the keysym the current
// modifiers select.
std::string lookup_text(XKeyEvent& event, XIC input_context, KeySym& keysym) {
    std::string text(32, '\0');
    if (input_context) {
        Status status = 0;
        int length = Xutf8LookupString(input_context, &event, text.data(), static_cast<int>(text.size()), &keysym, &status);
        if (status == XBufferOverflow) {
            text.resize(static_cast<std::size_t>(length));
            length = Xutf8LookupString(input_context, &event, text.data(), static_cast<int>(text.size()), &keysym, &status);
        }
        if (status != XLookupChars && status != XLookupBoth) length = 0;
        if (status != XLookupKeySym && status != XLookupBoth) keysym = NoSymbol;
        text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
        return text;
    }
    // No input method: XLookupString yields Latin-1.
    char latin1[32];
    const int length = XLookupString(&event, latin1, sizeof latin1, &keysym, nullptr);
    text.clear();
    for (int i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(latin1[i]);
        if (c < 0x80) {
            text.push_back(static_cast<char>(c));
        } else {
            text.push_back(static_cast<char>(0xC0 | (c >> 6)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return text;
}

// The keysym the current modifiers select, without the input method.
KeySym plain_keysym(XKeyEvent& event) {
    char ignored[8];
    KeySym keysym = NoSymbol;
    XLookupString(&event, ignored, sizeof ignored, &keysym, nullptr);
    return keysym;
}

LPARAM key_lparam(const XKeyEvent& event, bool was_down, bool releasing, bool alt) {
    DWORD bits = 1;                                           // repeat count
    bits |= (static_cast<DWORD>(event.keycode >= 8 ? event.keycode - 8 : 0) & 0xFF) << 16;  // scan code
    if (alt) bits |= 1u << 29;                                // context code
    if (was_down) bits |= 1u << 30;                           // previous key state
    if (releasing) bits |= 1u << 31;                          // transition state
    return static_cast<LPARAM>(bits);
}

}  // namespace

void X11Input::sync_modifiers(unsigned int x_state) {
    modifiers_.shift = (x_state & ShiftMask) != 0;
    modifiers_.control = (x_state & ControlMask) != 0;
    modifiers_.alt = (x_state & Mod1Mask) != 0;
}

std::u16string typed_units(const std::string& utf8, unsigned vk, const Modifiers& modifiers) {
    // Windows types with Ctrl+Alt only what a layout puts on AltGr; X gives
    // AltGr a modifier of its own, so Ctrl+Alt here reaches no such level.
    if (vk == VK_DELETE || (modifiers.control && modifiers.alt)) return {};
    if (vk == VK_TAB && utf8.empty()) return u"\t";
    if (modifiers.control && vk >= 'A' && vk <= 'Z') return std::u16string(1, static_cast<char16_t>(vk - 'A' + 1));
    const auto units = utf8_to_utf16_units(utf8);
    return std::u16string(units.begin(), units.end());
}

void X11Input::read_key_places(Display* display) {
    place_vk_.fill(0);
    XkbDescPtr keyboard = XkbGetMap(display, 0, XkbUseCoreKbd);
    if (!keyboard) return;
    if (XkbGetNames(display, XkbKeyNamesMask, keyboard) == Success && keyboard->names && keyboard->names->keys) {
        for (int keycode = keyboard->min_key_code; keycode <= keyboard->max_key_code && keycode < 256; ++keycode) {
            const char* name = keyboard->names->keys[keycode].name;
            place_vk_[static_cast<std::size_t>(keycode)] = vk_from_key_place({name, ::strnlen(name, XkbKeyNameLength)});
        }
    }
    XkbFreeKeyboard(keyboard, 0, True);
}

void X11Input::key_filtered(const XKeyEvent& event, std::vector<InputMessage>& out) {
    if (event.type != KeyPress || event.keycode == 0) return;
    flush_filtered_press(out);
    filtered_press_ = event;
}

void X11Input::flush_filtered_press(std::vector<InputMessage>& out) {
    if (!filtered_press_) return;
    XKeyEvent held = *filtered_press_;
    filtered_press_.reset();
    key_messages(held, true, plain_keysym(held), {}, out);
}

void X11Input::key_event(XKeyEvent& event, XIC input_context, std::vector<InputMessage>& out) {
    const bool press = event.type == KeyPress;
    KeySym effective = NoSymbol;
    if (press && event.keycode == 0 && filtered_press_) {
        // The input method's text for the press it kept (the base key after
        // a dead key): the key-down of that key, then the text.
        const std::string text = lookup_text(event, input_context, effective);
        XKeyEvent held = *filtered_press_;
        filtered_press_.reset();
        key_messages(held, true, plain_keysym(held), text, out);
        return;
    }
    // An input method may hand a kept press back unchanged: it is that key.
    if (press && filtered_press_ && filtered_press_->keycode == event.keycode) filtered_press_.reset();
    flush_filtered_press(out);
    std::string text;
    if (press)
        text = lookup_text(event, input_context, effective);
    else
        effective = plain_keysym(event);
    key_messages(event, press, effective, text, out);
}

void X11Input::key_messages(XKeyEvent& event, bool press, unsigned long effective, const std::string& text,
                            std::vector<InputMessage>& out) {
    const KeySym base = XLookupKeysym(&event, 0);
    const unsigned keycode = event.keycode & 0xFF;
    const unsigned vk = key_vk(effective, base, place_vk_[keycode]);

    // The state field holds the modifiers before this event; apply the
    // modifier key this event presses or releases.
    sync_modifiers(event.state);
    const Modifiers before = modifiers_;
    if (vk == VK_SHIFT) modifiers_.shift = press;
    if (vk == VK_CONTROL) modifiers_.control = press;
    if (vk == VK_MENU) modifiers_.alt = press;

    const bool was_down = keys_down_[keycode];
    keys_down_[keycode] = press;
    key_vk_[keycode] = vk;
    key_state_vk_[keycode] = sided_vk_from_keysym(base, vk);

    // System keys: Alt without Ctrl, and F10. A release is judged by the
    // state while the key was down, so releasing Alt is a system key-up.
    const Modifiers& judged = press ? modifiers_ : before;
    const bool system = (judged.alt && !judged.control) || vk == VK_F10;
    if (vk) {
        const UINT message = press ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
        out.push_back({message, static_cast<WPARAM>(vk), key_lparam(event, press ? was_down : true, !press, judged.alt),
                       static_cast<int>(key_state_vk_[keycode])});
    }
    if (!press) return;

    const UINT char_message = modifiers_.alt && !modifiers_.control ? WM_SYSCHAR : WM_CHAR;
    const LPARAM lparam = key_lparam(event, was_down, false, modifiers_.alt);
    for (char16_t unit : typed_units(text, vk, modifiers_)) {
        out.push_back({char_message, static_cast<WPARAM>(unit), lparam, 0});
    }
}

void X11Input::release_stale_keys(const char keymap[32], std::vector<InputMessage>& out) {
    for (unsigned keycode = 0; keycode < 256; ++keycode) {
        if (!keys_down_[keycode]) continue;
        const bool held = (static_cast<unsigned char>(keymap[keycode / 8]) >> (keycode % 8)) & 1;
        if (held) continue;
        keys_down_[keycode] = false;
        if (!key_vk_[keycode]) continue;
        const unsigned vk = key_vk_[keycode];
        if (vk == VK_SHIFT) modifiers_.shift = false;
        if (vk == VK_CONTROL) modifiers_.control = false;
        if (vk == VK_MENU) modifiers_.alt = false;
        const DWORD bits = 1u | ((keycode >= 8 ? keycode - 8 : 0) & 0xFF) << 16 | 1u << 30 | 1u << 31;
        out.push_back({WM_KEYUP, static_cast<WPARAM>(vk), static_cast<LPARAM>(bits),
                       static_cast<int>(key_state_vk_[keycode])});
    }
}

WPARAM X11Input::mouse_key_flags(unsigned int x_state) const {
    WPARAM flags = 0;
    if (x_state & Button1Mask) flags |= MK_LBUTTON;
    if (x_state & Button2Mask) flags |= MK_MBUTTON;
    if (x_state & Button3Mask) flags |= MK_RBUTTON;
    if (modifiers_.shift) flags |= MK_SHIFT;
    if (modifiers_.control) flags |= MK_CONTROL;
    return flags;
}

void X11Input::button_event(const XButtonEvent& event, std::vector<InputMessage>& out) {
    sync_modifiers(event.state);
    const bool press = event.type == ButtonPress;
    const unsigned button = event.button;
    if (button >= wheel_up && button <= wheel_right) {
        if (!press) return;  // each notch is one press/release pair
        const bool vertical = button == wheel_up || button == wheel_down;
        const int delta = (button == wheel_up || button == wheel_right) ? WHEEL_DELTA : -WHEEL_DELTA;
        out.push_back({static_cast<UINT>(vertical ? WM_MOUSEWHEEL : WM_MOUSEHWHEEL),
                       MAKEWPARAM(mouse_key_flags(event.state), delta), MAKELPARAM(event.x_root, event.y_root)});
        return;
    }
    unsigned mask = 0;
    UINT message = 0;
    int vk = 0;
    switch (button) {
        case Button1: mask = Button1Mask, vk = VK_LBUTTON, message = press ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
        case Button2: mask = Button2Mask, vk = VK_MBUTTON, message = press ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
        case Button3: mask = Button3Mask, vk = VK_RBUTTON, message = press ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
        default: return;  // side buttons: nothing the windows handle
    }
    // The state field is the state before the event.
    const unsigned after = press ? (event.state | mask) : (event.state & ~mask);
    out.push_back({message, mouse_key_flags(after), MAKELPARAM(event.x, event.y), vk});
}

void X11Input::motion_event(const XMotionEvent& event, std::vector<InputMessage>& out) {
    sync_modifiers(event.state);
    out.push_back({WM_MOUSEMOVE, mouse_key_flags(event.state), MAKELPARAM(event.x, event.y)});
}

}  // namespace wincompat::x11
