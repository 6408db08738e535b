// core/shortcut_text.h — the text under which a key press is looked up in the
// App's shortcut map: the held modifiers ("Ctrl+", "Shift+", "Alt+", always in
// this order) followed by the key's name, e.g. "Ctrl+Shift+Z", "F5", "Esc".
#pragma once

#include <string>

namespace orvalume::core {

// The name of a Win32 virtual-key code as it appears in shortcut texts:
// "A".."Z", "F1".."F24", "Esc", "Enter", "Tab"; empty for every other key.
std::string key_name(int vk);

// The full shortcut text for a key press with the given modifiers held. A key
// without a name yields the modifiers alone ("Ctrl+"), or "" with none held.
std::string shortcut_text(bool ctrl, bool shift, bool alt, int vk);

}  // namespace orvalume::core
