// x11/uri_list.h — the text/uri-list that a file drop carries, turned into
// local paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wincompat::x11 {

// The UTF-8 paths of the file:// URIs in a text/uri-list (one URI per line,
// CRLF or LF, '#' lines are comments). Each URI is percent-decoded; the host
// part must be empty or "localhost" (another machine's files cannot be
// opened here). Other schemes, malformed escapes and URIs that decode to an
// empty path or to a path containing a NUL are skipped.
std::vector<std::string> parse_uri_list(std::string_view text);

// One URI percent-decoded, or false when an escape is malformed.
bool percent_decode(std::string_view text, std::string& out);

}  // namespace wincompat::x11
