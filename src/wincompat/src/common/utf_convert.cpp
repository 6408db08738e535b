// common/utf_convert.cpp — MultiByteToWideChar / WideCharToMultiByte for
// UTF-8 (CP_UTF8, and CP_ACP, which is UTF-8 here). Each maximal invalid
// subpart of UTF-8 becomes one U+FFFD; unpaired surrogates become U+FFFD.
#include <string>

#include "common/utf8_decode.h"
#include "wincompat/kernel32.h"

namespace {

using wincompat::decode_utf8;
using wincompat::kReplacement;

// Writes `units` into dst when there is room; counts always.
struct Sink16 {
    // A null dst puts the sink into counting mode: units are counted but not stored, which gives
    // the size a caller must allocate.
    LPWSTR dst;
    int capacity;
    int count = 0;
    bool overflow = false;
    void put(char16_t u) {
        if (dst != nullptr) {
            // Once one unit does not fit, overflow is set and nothing more is counted or written.
            if (count >= capacity) {
                overflow = true;
                return;
            }
            dst[count] = u;
        }
        ++count;
    }
};

struct Sink8 {
    LPSTR dst;
    int capacity;
    int count = 0;
    bool overflow = false;
    // Each code point's bytes are written all at once or not at all. If only two of a three-byte
    // sequence would fit, nothing is written and overflow is set.
    void put_all(const char* bytes, int n) {
        if (dst != nullptr && count + n > capacity) {
            overflow = true;
            return;
        }
        for (int k = 0; k < n; ++k) {
            if (dst != nullptr) dst[count] = bytes[k];
            ++count;
        }
    }
};

bool supported(UINT code_page) { return code_page == CP_UTF8 || code_page == CP_ACP; }

}  // namespace

int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR src, int src_length, LPWSTR dst, int dst_length) {
    // A source length of 0 fails. A dst_length of 0 asks only for the required size, because the
    // sink is then given no buffer.
    if (!supported(code_page) || src == nullptr || src_length == 0 || src_length < -1 || dst_length < 0)
        return 0;
    // With -1 the terminating NUL is converted and counted too, so "ab" gives 3 units.
    const std::size_t n = src_length == -1 ? std::char_traits<char>::length(src) + 1 : static_cast<std::size_t>(src_length);
    const auto* s = reinterpret_cast<const unsigned char*>(src);
    Sink16 sink{dst_length == 0 ? nullptr : dst, dst_length};
    std::size_t i = 0;
    while (i < n && !sink.overflow) {
        char32_t cp = 0;
        // decode_utf8 skips one maximal invalid subpart per failure. For example, E0 80 fails at
        // the 80, because E0 needs a second byte from A0 upward; the 80 then fails alone as a lead
        // byte, giving two U+FFFD. With MB_ERR_INVALID_CHARS the whole call fails with 0 instead.
        if (!decode_utf8(s, n, i, cp)) {
            if (flags & MB_ERR_INVALID_CHARS) return 0;
            cp = kReplacement;
        }
        // Code points above the BMP become a surrogate pair. U+1F600 minus 0x10000 is 0xF600,
        // which gives the high unit D83D and the low unit DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            const int before = sink.count;
            sink.put(static_cast<char16_t>(0xD800 + (cp >> 10)));
            sink.put(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
            if (sink.overflow) sink.count = before;
        } else {
            sink.put(static_cast<char16_t>(cp));
        }
    }
    // On overflow the result is 0, never a partial count.
    return sink.overflow ? 0 : sink.count;
}

int WideCharToMultiByte(UINT code_page, DWORD, LPCWSTR src, int src_length, LPSTR dst, int dst_length, LPCSTR,
                        BOOL* used_default) {
    // The flags and the default-character argument are not used. used_default is only ever set to
    // FALSE.
    if (used_default != nullptr) *used_default = FALSE;
    if (!supported(code_page) || src == nullptr || src_length == 0 || src_length < -1 || dst_length < 0) return 0;
    std::size_t n = 0;
    if (src_length == -1) {
        while (src[n] != 0) ++n;
        ++n;
    } else {
        n = static_cast<std::size_t>(src_length);
    }
    Sink8 sink{dst_length == 0 ? nullptr : dst, dst_length};
    for (std::size_t i = 0; i < n && !sink.overflow; ++i) {
        char32_t cp = src[i];
        // A high surrogate followed by a low one is joined into one code point and both units are
        // consumed. Any other surrogate becomes U+FFFD, which is written as the three bytes EF BF
        // BD.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && src[i + 1] >= 0xDC00 && src[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (src[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        char out[4];
        int len = 0;
        // The byte count follows the range of the code point. For example, U+00E9 is below 0x800,
        // so it takes two bytes: C3 A9.
        if (cp < 0x80) {
            out[len++] = static_cast<char>(cp);
        } else if (cp < 0x800) {
            out[len++] = static_cast<char>(0xC0 | (cp >> 6));
            out[len++] = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out[len++] = static_cast<char>(0xE0 | (cp >> 12));
            out[len++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out[len++] = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out[len++] = static_cast<char>(0xF0 | (cp >> 18));
            out[len++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out[len++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out[len++] = static_cast<char>(0x80 | (cp & 0x3F));
        }
        sink.put_all(out, len);
    }
    return sink.overflow ? 0 : sink.count;
}
