// x11/keymap.cpp — the keysym -> virtual-key table (letters and digits by
// range, everything else by a sorted lookup table), the US keyboard by XKB
// key place, and the choice between them.
#include "x11/keymap.h"

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <utility>

namespace wincompat::x11 {
namespace {

using Entry = std::pair<unsigned long, unsigned>;

// Built at compile time. 87 is the exact number of pairs below; with fewer initialisers the rest
// would be {0, 0} pairs.
constexpr auto make_table() {
    std::array<Entry, 87> table{{
        {XK_BackSpace, VK_BACK},
        {XK_Tab, VK_TAB},
        {XK_ISO_Left_Tab, VK_TAB},
        {XK_Return, VK_RETURN},
        {XK_KP_Enter, VK_RETURN},
        {XK_Escape, VK_ESCAPE},
        {XK_space, VK_SPACE},
        {XK_KP_Space, VK_SPACE},
        {XK_Pause, VK_PAUSE},
        {XK_Caps_Lock, VK_CAPITAL},
        {XK_Print, VK_SNAPSHOT},
        {XK_Num_Lock, VK_NUMLOCK},
        {XK_Scroll_Lock, VK_SCROLL},
        {XK_Menu, VK_APPS},
        {XK_Shift_L, VK_SHIFT},
        {XK_Shift_R, VK_SHIFT},
        {XK_Control_L, VK_CONTROL},
        {XK_Control_R, VK_CONTROL},
        {XK_Alt_L, VK_MENU},
        {XK_Alt_R, VK_MENU},
        {XK_Meta_L, VK_MENU},
        {XK_Meta_R, VK_MENU},
        {XK_Super_L, VK_LWIN},
        {XK_Super_R, VK_RWIN},
        // navigation, also from the keypad with Num Lock off
        {XK_Home, VK_HOME},
        {XK_KP_Home, VK_HOME},
        {XK_End, VK_END},
        {XK_KP_End, VK_END},
        {XK_Prior, VK_PRIOR},
        {XK_KP_Prior, VK_PRIOR},
        {XK_Next, VK_NEXT},
        {XK_KP_Next, VK_NEXT},
        {XK_Left, VK_LEFT},
        {XK_KP_Left, VK_LEFT},
        {XK_Up, VK_UP},
        {XK_KP_Up, VK_UP},
        {XK_Right, VK_RIGHT},
        {XK_KP_Right, VK_RIGHT},
        {XK_Down, VK_DOWN},
        {XK_KP_Down, VK_DOWN},
        {XK_Insert, VK_INSERT},
        {XK_KP_Insert, VK_INSERT},
        {XK_Delete, VK_DELETE},
        {XK_KP_Delete, VK_DELETE},
        // keypad with Num Lock on
        {XK_KP_0, VK_NUMPAD0 + 0},
        {XK_KP_1, VK_NUMPAD0 + 1},
        {XK_KP_2, VK_NUMPAD0 + 2},
        {XK_KP_3, VK_NUMPAD0 + 3},
        {XK_KP_4, VK_NUMPAD0 + 4},
        {XK_KP_5, VK_NUMPAD0 + 5},
        {XK_KP_6, VK_NUMPAD0 + 6},
        {XK_KP_7, VK_NUMPAD0 + 7},
        {XK_KP_8, VK_NUMPAD0 + 8},
        {XK_KP_9, VK_NUMPAD0 + 9},
        {XK_KP_Multiply, VK_MULTIPLY},
        {XK_KP_Add, VK_ADD},
        {XK_KP_Separator, VK_SEPARATOR},
        {XK_KP_Subtract, VK_SUBTRACT},
        {XK_KP_Decimal, VK_DECIMAL},
        {XK_KP_Divide, VK_DIVIDE},
        // punctuation, shifted and unshifted keysyms of the same key
        {XK_semicolon, VK_OEM_1},
        {XK_colon, VK_OEM_1},
        {XK_equal, VK_OEM_PLUS},
        {XK_plus, VK_OEM_PLUS},
        {XK_comma, VK_OEM_COMMA},
        {XK_minus, VK_OEM_MINUS},
        {XK_underscore, VK_OEM_MINUS},
        {XK_period, VK_OEM_PERIOD},
        {XK_slash, VK_OEM_2},
        {XK_question, VK_OEM_2},
        {XK_grave, VK_OEM_3},
        {XK_asciitilde, VK_OEM_3},
        {XK_bracketleft, VK_OEM_4},
        {XK_braceleft, VK_OEM_4},
        {XK_backslash, VK_OEM_5},
        {XK_bar, VK_OEM_5},
        {XK_bracketright, VK_OEM_6},
        {XK_braceright, VK_OEM_6},
        {XK_apostrophe, VK_OEM_7},
        {XK_quotedbl, VK_OEM_7},
        {XK_less, VK_OEM_102},
        {XK_greater, VK_OEM_102},
        // the multimedia-free remainder of a 105-key keyboard
        {XK_KP_Begin, 0x0C},  // VK_CLEAR: keypad 5 with Num Lock off
        {XK_Clear, 0x0C},
        {XK_Select, 0x29},
        {XK_Execute, 0x2B},
        {XK_Help, 0x2F},
    }};
    // constexpr std::sort (C++20) orders the pairs by keysym at compile time, so entries may be
    // listed in any order while vk_from_keysym binary-searches them.
    std::sort(table.begin(), table.end());
    return table;
}

constexpr auto table = make_table();

}  // namespace

unsigned vk_from_keysym(unsigned long keysym) {
    // Lower and upper case give the same code, since a virtual key names the key. For example,
    // XK_q is 16 past XK_a, giving 'A' + 16 = 'Q'.
    if (keysym >= XK_a && keysym <= XK_z) return 'A' + static_cast<unsigned>(keysym - XK_a);
    if (keysym >= XK_A && keysym <= XK_Z) return 'A' + static_cast<unsigned>(keysym - XK_A);
    if (keysym >= XK_0 && keysym <= XK_9) return '0' + static_cast<unsigned>(keysym - XK_0);
    // Function keysyms and VK_F codes both run contiguously, so XK_F5 yields VK_F1 + 4.
    if (keysym >= XK_F1 && keysym <= XK_F24) return VK_F1 + static_cast<unsigned>(keysym - XK_F1);
    // The comparator looks only at the keysym; a keysym missing from the table (an umlaut, a
    // Cyrillic letter) yields 0.
    auto it = std::lower_bound(table.begin(), table.end(), Entry{keysym, 0u},
                               [](const Entry& a, const Entry& b) { return a.first < b.first; });
    return it != table.end() && it->first == keysym ? it->second : 0;
}

// The range includes the keypad's navigation keysyms such as XK_KP_Home and XK_KP_Begin, not only
// its digits and operators.
bool is_keypad_keysym(unsigned long keysym) { return keysym >= XK_KP_Space && keysym <= XK_KP_Equal; }

unsigned vk_from_key_place(std::string_view name) {
    // The rows of the typing block, left to right, by XKB's names: AE (digits),
    // AD (Q...), AC (A...), AB (Z...), each numbered from 01.
    static constexpr std::string_view digits_row = "1234567890";
    static constexpr std::string_view upper_row = "QWERTYUIOP";
    static constexpr std::string_view home_row = "ASDFGHJKL";
    static constexpr std::string_view lower_row = "ZXCVBNM";
    static constexpr struct {
        std::string_view row;
        std::string_view letters;
        unsigned after[3];  // the punctuation keys that end the row, 0 past the last
    } rows[] = {
        {"AE", digits_row, {VK_OEM_MINUS, VK_OEM_PLUS, 0}},
        {"AD", upper_row, {VK_OEM_4, VK_OEM_6, 0}},
        {"AC", home_row, {VK_OEM_1, VK_OEM_7, VK_OEM_5}},  // AC12: the ISO key beside Enter
        {"AB", lower_row, {VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_2}},
    };
    if (name == "TLDE") return VK_OEM_3;
    if (name == "BKSL") return VK_OEM_5;
    if (name == "LSGT") return VK_OEM_102;
    // Past the three named keys, only four-character names ending in two digits can match; the
    // two-letter row prefix is checked in the loop below.
    if (name.size() != 4 || name[2] < '0' || name[2] > '9' || name[3] < '0' || name[3] > '9') return 0;
    // "AC01" gives 0 and "AB10" gives 9; "AE00" gives -1, which no row accepts.
    const int index = (name[2] - '0') * 10 + (name[3] - '0') - 1;  // 0 for "01"
    for (const auto& r : rows) {
        if (name.substr(0, 2) != r.row || index < 0) continue;
        const auto i = static_cast<std::size_t>(index);
        // Within the letters, the ASCII character is also its virtual-key code: "AD03" is index 2,
        // which gives 'E'.
        if (i < r.letters.size()) return static_cast<unsigned char>(r.letters[i]);
        // Here i is at least the row length, so the subtraction cannot wrap. "AC10" is index 9 on
        // the 9-letter home row, giving after[0] = VK_OEM_1. "AE13" gives after[2] = 0, no key.
        if (i - r.letters.size() < 3) return r.after[i - r.letters.size()];
        // A row matched but the place lies past its last key, so no other row is tried.
        return 0;
    }
    return 0;
}

// The effective keysym decides first on the keypad, so KP_Home and KP_7 differ by Num Lock. Then
// the unshifted base decides, so Shift+1 stays '1'. Then the effective keysym, for keys whose base
// names no code. Last comes the place: a Cyrillic key at AC01 has base and effective keysyms of 0,
// so it takes place_vk 'A'.
unsigned key_vk(unsigned long effective, unsigned long base, unsigned place_vk) {
    if (is_keypad_keysym(effective)) {
        if (const unsigned vk = vk_from_keysym(effective)) return vk;
    }
    if (const unsigned vk = vk_from_keysym(base)) return vk;
    if (const unsigned vk = vk_from_keysym(effective)) return vk;
    return place_vk;
}

// Meta keysyms count as Alt on their side, matching the table's mapping of both to VK_MENU.
unsigned sided_vk_from_keysym(unsigned long keysym, unsigned vk) {
    switch (keysym) {
        case XK_Shift_L: return VK_LSHIFT;
        case XK_Shift_R: return VK_RSHIFT;
        case XK_Control_L: return VK_LCONTROL;
        case XK_Control_R: return VK_RCONTROL;
        case XK_Alt_L: case XK_Meta_L: return VK_LMENU;
        case XK_Alt_R: case XK_Meta_R: return VK_RMENU;
        default: return vk;
    }
}

}  // namespace wincompat::x11
