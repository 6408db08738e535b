// x11/uri_list.cpp — splitting a uri-list and decoding file URIs.
#include "x11/uri_list.h"

#include <cctype>

namespace wincompat::x11 {
namespace {

// Gives the value 0 to 15 of one hex digit in either case, or -1 for any other character, which
// percent_decode treats as a malformed escape.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only the text side is lowercased, so `prefix` must already be lowercase: "FILE:" matches
// "file:", but no text can match a prefix holding capitals.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The path of one file URI, or an empty string when it names no local file.
std::string file_uri_path(std::string_view uri) {
    // The scheme is compared without regard to case, and "file:" is five characters long, hence
    // substr(5).
    if (!starts_with_ignoring_case(uri, "file:")) return {};
    std::string_view rest = uri.substr(5);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        if (slash == std::string_view::npos) return {};
        const std::string_view host = rest.substr(0, slash);
        // The size check makes this an exact, case-insensitive match, so "localhost.example" is
        // rejected like any other host.
        if (!host.empty() && !(host.size() == 9 && starts_with_ignoring_case(host, "localhost"))) return {};
        rest.remove_prefix(slash);
    }
    // "file:/tmp/a", which has no authority, arrives here directly; "file:tmp/a" has no leading
    // slash and is rejected.
    if (!rest.starts_with("/")) return {};
    std::string path;
    if (!percent_decode(rest, path)) return {};
    // An escape such as "%00" can put a NUL inside the decoded path; such a path is dropped.
    if (path.find('\0') != std::string::npos) return {};
    return path;
}

}  // namespace

// Copies each byte and replaces each "%XY" with the byte 16*X+Y, so "a%20b" gives "a b"; on a
// false return `out` keeps what was decoded up to the bad escape, and "%2" at the end fails
// because its second digit is missing.
bool percent_decode(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        const int high = i + 1 < text.size() ? hex_value(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hex_value(text[i + 2]) : -1;
        if (high < 0 || low < 0) return false;
        out.push_back(static_cast<char>(high * 16 + low));
        // Skips the two hex digits; the loop's ++i then moves past the last one.
        i += 2;
    }
    return true;
}

// Each line is cut at LF, stripped of a trailing CR and of surrounding spaces and tabs, and then
// decoded on its own.
std::vector<std::string> parse_uri_list(std::string_view text) {
    std::vector<std::string> paths;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line with no newline empties `text`, which ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.empty() || line.front() == '#') continue;
        std::string path = file_uri_path(line);
        // An empty result means the line named no local file, so nothing is added.
        if (!path.empty()) paths.push_back(std::move(path));
    }
    return paths;
}

}  // namespace wincompat::x11
