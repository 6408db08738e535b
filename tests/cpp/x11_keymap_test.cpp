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
