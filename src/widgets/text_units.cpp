// widgets/text_units.cpp — UTF-8 character boundaries for the text inputs.
#include "widgets/text_units.h"

#include <limits>

namespace orvalume::widgets::text_units {

namespace {

unsigned byte_at(std::string_view t, std::size_t i) { return static_cast<unsigned char>(t[i]); }
bool is_continuation(unsigned b) { return (b & 0xC0) == 0x80; }

// Bytes of the longest prefix of a well-formed sequence at `at` (at least
// 1); equal to the sequence's full length when it is complete.
int valid_prefix(std::string_view t, std::size_t at, int& full) {
    const unsigned b0 = byte_at(t, at);
    unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    full = 1;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        full = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        full = 3;
        if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        full = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    }
    int n = 1;
    for (; n < full && at + static_cast<std::size_t>(n) < t.size(); ++n) {
        const unsigned b = byte_at(t, at + static_cast<std::size_t>(n));
        if (n == 1 ? (b < lo || b > hi) : !is_continuation(b)) break;
    }
    return n;
}

}  // namespace

int sequence_length(std::string_view t, int i) {
    int full = 1;
    const int n = valid_prefix(t, static_cast<std::size_t>(i), full);
    return n == full ? n : 1;
}

int char_start(std::string_view t, int i) {
    if (i <= 0) return 0;
    if (static_cast<std::size_t>(i) >= t.size()) return length_of(t);
    if (!is_continuation(byte_at(t, static_cast<std::size_t>(i)))) return i;
    // A continuation byte lies inside the character of the nearest lead
    // byte at most three bytes back, when that sequence reaches it.
    for (int q = i - 1; q >= 0 && q >= i - 3; --q) {
        if (is_continuation(byte_at(t, static_cast<std::size_t>(q)))) continue;
        return q + sequence_length(t, q) > i ? q : i;
    }
    return i;
}

int next_char(std::string_view t, int i) {
    const int len = length_of(t);
    if (i >= len) return len;
    if (i < 0) return 0;
    const int n = i + sequence_length(t, i);
    return n < len ? n : len;
}

int prev_char(std::string_view t, int i) {
    if (i <= 0) return 0;
    const int len = length_of(t);
    if (i > len) return len;
    return char_start(t, i - 1);
}

int count_chars(std::string_view t, int from, int to) {
    int n = 0;
    for (int i = from; i < to; i = next_char(t, i)) ++n;
    return n;
}

int advance_chars(std::string_view t, int from, int chars, int limit) {
    int i = from;
    for (int k = 0; k < chars && i < limit; ++k) i = next_char(t, i);
    return i < limit ? i : limit;
}

int length_of(std::string_view t) {
    constexpr auto max = static_cast<std::size_t>(std::numeric_limits<int>::max());
    return static_cast<int>(t.size() < max ? t.size() : max);
}

std::string sanitize(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Each maximal invalid stretch (a stray byte, or the start of a
        // sequence cut short) becomes one U+FFFD.
        int full = 1;
        const int n = valid_prefix(bytes, i, full);
        if (n == full && (full > 1 || byte_at(bytes, i) < 0x80)) {
            out.append(bytes.substr(i, static_cast<std::size_t>(n)));
        } else {
            out += "\xEF\xBF\xBD";
        }
        i += static_cast<std::size_t>(n);
    }
    return out;
}

std::string encode(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

}  // namespace orvalume::widgets::text_units
