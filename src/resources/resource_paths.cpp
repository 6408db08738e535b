// resources/resource_paths.cpp — the search list, strict UTF-8 checks and
// the resolution order: the name itself, then each base in list order.
#include "resources/resource_paths.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/utf.h"

namespace orvalume::resources {

namespace {

std::vector<std::string> search_paths;
std::mutex search_paths_mutex;

namespace fs = std::filesystem;

// True when `text` is well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(const std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
        if (lead < 0x80) length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (size - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char byte = bytes[i + k];
            const unsigned char min = k == 1 ? low : 0x80;
            const unsigned char max = k == 1 ? high : 0xBF;
            if (byte < min || byte > max) return false;
        }
        i += length;
    }
    return true;
}

[[noreturn]] void throw_conversion_error() {
    throw fs::filesystem_error("Cannot convert character sequence",
                               std::make_error_code(std::errc::illegal_byte_sequence));
}

// UTF-8 text to a filesystem path through its UTF-16 form, as the wide file
// calls see it.
fs::path to_path(const std::string& utf8) {
    if (!is_valid_utf8(utf8)) throw_conversion_error();
    return fs::path(platform::to_utf16(utf8));
}

// Back to UTF-8; the library throws the same conversion error should the
// path hold something that has no UTF-8 form.
std::string to_text(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

bool is_existing_file(const fs::path& path) {
    // The file system would see the name only up to a NUL.
    if (path.native().find('\0') != fs::path::string_type::npos) return false;
    std::error_code error;  // an unreadable entry simply does not count
    return fs::is_regular_file(path, error);
}

}  // namespace

void add_resource_path(const std::string& path) {
    to_path(path);  // refused here, so that no later search can fail on it
    std::lock_guard lock(search_paths_mutex);
    search_paths.push_back(path);
}

void clear_resource_paths() {
    std::lock_guard lock(search_paths_mutex);
    search_paths.clear();
}

std::vector<std::string> resource_paths() {
    std::lock_guard lock(search_paths_mutex);
    return search_paths;
}

std::string resolve_resource(const std::string& path) {
    if (path.empty()) return {};
    const fs::path name = to_path(path);
    if (is_existing_file(name)) return path;

    // The lock covers the probes, so the list cannot change mid-search.
    std::lock_guard lock(search_paths_mutex);
    for (const std::string& base : search_paths) {
        const fs::path candidate = to_path(base) / name;
        if (is_existing_file(candidate)) return to_text(candidate);
    }
    return path;
}

}  // namespace orvalume::resources
