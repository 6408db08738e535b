// gdi/utf8_text.cpp — UTF-16 to UTF-8 and the UTF-8 clean-up for TextOutA.
#include "gdi/utf8_text.h"

#include <cstdint>

namespace wincompat::gdi {

namespace {

// Writes c in 1 to 4 bytes chosen by its range. U+00E9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
// The callers here pass nothing above U+10FFFF.
void append_code_point(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t replacement = 0xFFFD;

}  // namespace

std::string utf16_to_utf8(const WCHAR* text) {
    std::string out;
    if (!text) return out;
    for (std::size_t i = 0; text[i]; ++i) {
        char32_t c = text[i];
        // A high surrogate followed by a low one forms one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = U+1F600. The terminating zero is never a low surrogate, so the
        // look-ahead stops there.
        if (c >= 0xD800 && c <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = replacement;
        }
        append_code_point(out, c);
    }
    return out;
}

std::string sanitize_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        auto b = static_cast<std::uint8_t>(bytes[i]);
        // The lead byte sets the length: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3,
        // 11110xxx gives 4. A continuation byte or 0xF8 to 0xFF gives 0, which counts as invalid.
        int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        // A sequence cut off by the end of the input is invalid, e.g. a lone E2 82 at the end.
        bool valid = length > 0 && i + length <= bytes.size();
        for (int k = 1; valid && k < length; ++k) {
            auto next = static_cast<std::uint8_t>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (length == 1) c = b;
        // Overlong forms, surrogates and values past U+10FFFF are invalid.
        static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        // For example, C0 AF decodes to 0x2F, which is below minimum[2] = 0x80, so it is rejected
        // as overlong.
        if (valid && (c < minimum[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) valid = false;
        if (valid) {
            out.append(bytes.substr(i, static_cast<std::size_t>(length)));
            i += static_cast<std::size_t>(length);
        } else {
            append_code_point(out, replacement);
            // An invalid sequence consumes only one byte, and the bytes after it are tried again
            // as leads. C0 AF yields two U+FFFD. Each replacement takes three bytes, so the output
            // can outgrow the reserve.
            ++i;
        }
    }
    return out;
}

}  // namespace wincompat::gdi
