// x11/keymap.h — X keys to Win32 virtual-key codes.
//
// A virtual-key code names the key, not the character, so the key's
// unshifted keysym decides (Shift+1 is still the '1' key), except on the
// keypad, where the keysym of the current Num Lock state decides between
// digits and navigation. A key whose keysym names no code (a Cyrillic or
// Greek letter, a German umlaut, a dead key) takes the code of the key at
// the same place of a US keyboard: Cyrillic EF, where US keyboards have A,
// is VK_A, so Ctrl+EF is Ctrl+A, as on Windows.
#pragma once

#include <string_view>

#include "wincompat/user32.h"

namespace wincompat::x11 {

// The virtual-key code of a keysym; 0 for keysyms no key code stands for.
unsigned vk_from_keysym(unsigned long keysym);
// True for keypad keysyms (whose meaning depends on Num Lock).
bool is_keypad_keysym(unsigned long keysym);

// The code of the key a US keyboard has at the place XKB names `name`
// ("AC01" is A, "TLDE" the `~ key, "LSGT" the extra ISO key): the letters,
// digits and punctuation of the typing block; 0 for every other place.
unsigned vk_from_key_place(std::string_view name);

// The code of a key event: `effective` is the keysym the current modifiers
// select, `base` the key's unshifted keysym, `place_vk` the code of its
// place (vk_from_key_place); 0 when none of them names a key.
unsigned key_vk(unsigned long effective, unsigned long base, unsigned place_vk);

// For the modifier keys, the sided code (VK_LSHIFT, VK_RCONTROL, ...) whose
// state GetKeyState combines into VK_SHIFT / VK_CONTROL / VK_MENU; for every
// other key its virtual-key code unchanged.
unsigned sided_vk_from_keysym(unsigned long keysym, unsigned vk);

}  // namespace wincompat::x11
