// x11/utf16_text.cpp — a strict UTF-8 decoder emitting UTF-16 units.
#include "x11/utf16_text.h"

namespace wincompat::x11 {

// Each pass decodes one sequence that starts at byte i and emits one or two units; a bad sequence
// emits one U+FFFD.
std::vector<char16_t> utf8_to_utf16_units(std::string_view utf8) {
    std::vector<char16_t> units;
    // At most one unit is emitted per input byte (four bytes make two units), so this reserve is
    // never exceeded.
    units.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1, code = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2, code = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3, code = lead & 0x07, minimum = 0x10000;
        } else {
            units.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool valid = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= utf8.size() || (static_cast<unsigned char>(utf8[j]) & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
        }
        // `minimum` rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800, and ED A0
        // 80 decodes to the surrogate D800.
        if (!valid || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            units.push_back(u'\uFFFD');
            i = j;  // resume at the first byte that did not belong to the sequence
            continue;
        }
        // Example: U+1F600 minus 0x10000 is 0xF600; 0xF600 >> 10 = 0x3D gives high unit D83D, and
        // 0xF600 & 0x3FF = 0x200 gives low unit DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
        i = j;
    }
    return units;
}

}  // namespace wincompat::x11
