// core/shortcut_text.cpp — key names and shortcut texts.
#include "core/shortcut_text.h"

namespace orvalume::core {

std::string key_name(int vk) {
    // Win32 letter keys share their codes with ASCII 'A' to 'Z', so the code itself is the
    // one-character name.
    if (vk >= 0x41 && vk <= 0x5A) return std::string(1, static_cast<char>(vk));
    // The function keys are consecutive from 0x70 for F1, so 0x74 gives "F" + (4 + 1) = "F5".
    if (vk >= 0x70 && vk <= 0x87) return "F" + std::to_string(vk - 0x70 + 1);
    switch (vk) {
        case 0x1B: return "Esc";
        case 0x0D: return "Enter";
        case 0x09: return "Tab";
        default: return {};
    }
}

std::string shortcut_text(bool ctrl, bool shift, bool alt, int vk) {
    std::string text;
    if (ctrl) text += "Ctrl+";
    if (shift) text += "Shift+";
    if (alt) text += "Alt+";
    text += key_name(vk);
    return text;
}

}  // namespace orvalume::core
