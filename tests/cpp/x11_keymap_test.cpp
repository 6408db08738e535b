// x11_keymap_test.cpp — the keysym -> virtual-key table of the X11 backend.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "x11/keymap.h"

using wincompat::x11::vk_from_keysym;

TEST(X11Keymap, LettersDigitsAndFunctionKeysByRange) {
    for (unsigned long k = XK_a; k <= XK_z; ++k) EXPECT_EQ(vk_from_keysym(k), 'A' + (k - XK_a));
    for (unsigned long k = XK_A; k <= XK_Z; ++k) EXPECT_EQ(vk_from_keysym(k), 'A' + (k - XK_A));
    for (unsigned long k = XK_0; k <= XK_9; ++k) EXPECT_EQ(vk_from_keysym(k), '0' + (k - XK_0));
    for (unsigned long k = XK_F1; k <= XK_F24; ++k) EXPECT_EQ(vk_from_keysym(k), VK_F1 + (k - XK_F1));
    EXPECT_EQ(vk_from_keysym(XK_F24), 0x87u);
}

TEST(X11Keymap, NamedKeys) {
    const struct {
        unsigned long keysym;
        unsigned vk;
    } cases[] = {
        {XK_Left, VK_LEFT},        {XK_Up, VK_UP},           {XK_Right, VK_RIGHT},
        {XK_Down, VK_DOWN},        {XK_Home, VK_HOME},       {XK_End, VK_END},
        {XK_Prior, VK_PRIOR},      {XK_Next, VK_NEXT},       {XK_Insert, VK_INSERT},
        {XK_Delete, VK_DELETE},    {XK_BackSpace, VK_BACK},  {XK_Tab, VK_TAB},
        {XK_ISO_Left_Tab, VK_TAB}, {XK_Return, VK_RETURN},   {XK_KP_Enter, VK_RETURN},
        {XK_Escape, VK_ESCAPE},    {XK_space, VK_SPACE},     {XK_Shift_L, VK_SHIFT},
        {XK_Shift_R, VK_SHIFT},    {XK_Control_L, VK_CONTROL}, {XK_Control_R, VK_CONTROL},
        {XK_Alt_L, VK_MENU},       {XK_Alt_R, VK_MENU},      {XK_KP_Home, VK_HOME},
        {XK_KP_Delete, VK_DELETE}, {XK_KP_7, VK_NUMPAD0 + 7}, {XK_KP_Add, VK_ADD},
        {XK_semicolon, VK_OEM_1},  {XK_equal, VK_OEM_PLUS},  {XK_comma, VK_OEM_COMMA},
        {XK_minus, VK_OEM_MINUS},  {XK_period, VK_OEM_PERIOD}, {XK_slash, VK_OEM_2},
        {XK_grave, VK_OEM_3},      {XK_bracketleft, VK_OEM_4}, {XK_backslash, VK_OEM_5},
        {XK_bracketright, VK_OEM_6}, {XK_apostrophe, VK_OEM_7},
    };
    for (const auto& c : cases) EXPECT_EQ(vk_from_keysym(c.keysym), c.vk) << "keysym 0x" << std::hex << c.keysym;
}

TEST(X11Keymap, KeysWithoutCodeGiveZero) {
    // AltGr types characters; it must not look like Alt to the engine.
    for (unsigned long k : {0ul, static_cast<unsigned long>(XK_eacute), static_cast<unsigned long>(XK_ISO_Level3_Shift),
                            static_cast<unsigned long>(XK_F24 + 1), 0x1000000ul + 0x20ACul}) {
        EXPECT_EQ(vk_from_keysym(k), 0u) << "keysym 0x" << std::hex << k;
    }
}

TEST(X11Keymap, KeyPlacesOfAUsKeyboard) {
    using wincompat::x11::vk_from_key_place;
    const struct {
        const char* place;
        unsigned vk;
    } cases[] = {
        {"AC01", 'A'},          {"AC09", 'L'},          {"AC10", VK_OEM_1},     {"AC11", VK_OEM_7},
        {"AC12", VK_OEM_5},     {"AD01", 'Q'},          {"AD10", 'P'},          {"AD11", VK_OEM_4},
        {"AD12", VK_OEM_6},     {"AB01", 'Z'},          {"AB07", 'M'},          {"AB08", VK_OEM_COMMA},
        {"AB09", VK_OEM_PERIOD}, {"AB10", VK_OEM_2},    {"AE01", '1'},          {"AE09", '9'},
        {"AE10", '0'},          {"AE11", VK_OEM_MINUS}, {"AE12", VK_OEM_PLUS},  {"TLDE", VK_OEM_3},
        {"BKSL", VK_OEM_5},     {"LSGT", VK_OEM_102},
        // Places outside the typing block, and names that are no place.
        {"AE13", 0},            {"AB11", 0},            {"AC00", 0},            {"ESC", 0},
        {"SPCE", 0},            {"FK01", 0},            {"KP1", 0},             {"", 0},
        {"AC1", 0},             {"ACxx", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(vk_from_key_place(c.place), c.vk) << c.place;
}

// Every key of every layout gets a code: by its keysym where that names a
// key, else by its place on a US keyboard.
TEST(X11Keymap, KeysOfOtherLayoutsTakeTheCodeOfTheirPlace) {
    using wincompat::x11::key_vk;
    using wincompat::x11::vk_from_key_place;
    const struct {
        unsigned long effective, base;
        const char* place;
        unsigned vk;
    } cases[] = {
        {XK_Cyrillic_ef, XK_Cyrillic_ef, "AC01", 'A'},         // Russian: Ctrl+EF is Ctrl+A
        {XK_Cyrillic_EF, XK_Cyrillic_ef, "AC01", 'A'},         // with Shift
        {XK_Cyrillic_ha, XK_Cyrillic_ha, "AD11", VK_OEM_4},
        {XK_Cyrillic_be, XK_Cyrillic_be, "AB08", VK_OEM_COMMA},
        {XK_Greek_alpha, XK_Greek_alpha, "AC01", 'A'},
        {XK_odiaeresis, XK_odiaeresis, "AC10", VK_OEM_1},      // German
        {XK_ssharp, XK_ssharp, "AE11", VK_OEM_MINUS},
        {XK_dead_acute, XK_dead_acute, "AE12", VK_OEM_PLUS},   // a dead key
        {XK_dead_circumflex, XK_dead_circumflex, "TLDE", VK_OEM_3},
        {XK_z, XK_z, "AD06", 'Z'},                            // German Z where US keyboards have Y
        {XK_y, XK_y, "AB01", 'Y'},                            // and Y where they have Z
        {XK_less, XK_less, "LSGT", VK_OEM_102},
        {XK_eacute, XK_2, "AE02", '2'},                        // shifted or composed: the key's own keysym
        {XK_KP_Home, XK_KP_7, "KP7", VK_HOME},                 // keypad: as Num Lock selects
        {XK_KP_7, XK_KP_Home, "KP7", VK_NUMPAD0 + 7},
        {XK_Left, XK_Left, "LEFT", VK_LEFT},
        {XK_ISO_Level3_Shift, XK_ISO_Level3_Shift, "RALT", 0},  // AltGr: no code
        {0, 0, "I253", 0},                                     // no keysym at a spare keycode
    };
    for (const auto& c : cases) {
        EXPECT_EQ(key_vk(c.effective, c.base, vk_from_key_place(c.place)), c.vk)
            << "keysym 0x" << std::hex << c.base << " at " << c.place;
    }
}
