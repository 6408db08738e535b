// x11/keymap.h — X keysyms to Win32 virtual-key codes.
//
// The backend looks up the key's unshifted keysym (so Shift+1 is still the
// '1' key, as a virtual-key code names the key, not the character), except
// on the keypad, where the keysym of the current Num Lock state decides
// between digits and navigation.
#pragma once

#include "wincompat/user32.h"

// Virtual-key codes of the punctuation keys (US layout names) and a few
// more keys, by their Win32 names and values.
#ifndef VK_OEM_1
#define VK_OEM_1 0xBA       // ;:
#define VK_OEM_PLUS 0xBB    // =+
#define VK_OEM_COMMA 0xBC   // ,<
#define VK_OEM_MINUS 0xBD   // -_
#define VK_OEM_PERIOD 0xBE  // .>
#define VK_OEM_2 0xBF       // /?
#define VK_OEM_3 0xC0       // `~
#define VK_OEM_4 0xDB       // [{
#define VK_OEM_5 0xDC       // backslash |
#define VK_OEM_6 0xDD       // ]}
#define VK_OEM_7 0xDE       // '"
#define VK_OEM_102 0xE2     // the extra key of ISO keyboards (<>)
#endif
#ifndef VK_APPS
#define VK_APPS 0x5D
#define VK_SNAPSHOT 0x2C
#define VK_SEPARATOR 0x6C
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
#endif

namespace wincompat::x11 {

// The virtual-key code of a keysym; 0 for keysyms no key code stands for.
unsigned vk_from_keysym(unsigned long keysym);
// True for keypad keysyms (whose meaning depends on Num Lock).
bool is_keypad_keysym(unsigned long keysym);

}  // namespace wincompat::x11

namespace wincompat::x11 {

// For the modifier keys, the sided code (VK_LSHIFT, VK_RCONTROL, ...) whose
// state GetKeyState combines into VK_SHIFT / VK_CONTROL / VK_MENU; for every
// other key its virtual-key code unchanged.
unsigned sided_vk_from_keysym(unsigned long keysym, unsigned vk);

}  // namespace wincompat::x11
