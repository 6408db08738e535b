// common/utf8_decode.h — one UTF-8 code point at a time, with the rule every
// conversion of the layer follows: each maximal invalid subpart of the input
// stands for one U+FFFD.
#pragma once

#include <cstddef>

namespace wincompat {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at s[i]; advances i past it (or past the maximal
// invalid subpart). Returns false for invalid input.
inline bool decode_utf8(const unsigned char* s, std::size_t n, std::size_t& i, char32_t& cp) {
    const unsigned char b0 = s[i];
    if (b0 < 0x80) {
        cp = b0;
        ++i;
        return true;
    }
    int need = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        ++i;
        return false;
    }
    ++i;
    for (int k = 0; k < need; ++k) {
        if (i >= n || s[i] < lo || s[i] > hi) return false;  // the subpart ends before s[i]
        cp = (cp << 6) | (s[i] & 0x3F);
        ++i;
        lo = 0x80;
        hi = 0xBF;
    }
    return true;
}

}  // namespace wincompat
