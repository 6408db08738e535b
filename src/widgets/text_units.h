// widgets/text_units.h — the character steps of the text inputs.
//
// Text is UTF-8 and positions are byte indices, but the caret only ever
// stands between whole characters: a step, a deletion or a column counts
// characters, never bytes, so no edit cuts a multi-byte sequence. Text set
// from outside may hold invalid bytes; each such byte then counts as one
// character of its own, so every index still has a defined step.
#pragma once

#include <string>
#include <string_view>

namespace orvalume::widgets::text_units {

// Bytes of the well-formed UTF-8 sequence that starts at `i`, or 1 when the
// bytes there are not one (a stray continuation byte, an overlong form, a
// surrogate, a truncated sequence). `i` must be below text.size().
int sequence_length(std::string_view text, int i);

// The start of the character that contains byte `i` (i itself when it
// starts one); `i` in 0..text.size().
int char_start(std::string_view text, int i);

// The character boundary after / before `i` (clamped to 0..L).
int next_char(std::string_view text, int i);
int prev_char(std::string_view text, int i);

// Number of characters in the bytes [from, to).
int count_chars(std::string_view text, int from, int to);

// The index `chars` characters after `from`, stopping at `limit`.
int advance_chars(std::string_view text, int from, int chars, int limit);

// The text's length as an int position; a text beyond the int range keeps
// its tail unreachable rather than overflowing.
int length_of(std::string_view text);

// Well-formed UTF-8: every invalid sequence becomes U+FFFD.
std::string sanitize(std::string_view bytes);

// UTF-8 of one code point (a valid scalar value).
std::string encode(char32_t cp);

}  // namespace orvalume::widgets::text_units
