// image_test_files.h — small picture files made at test time in a folder of
// this test process, removed at its end. The PNGs are written here (stored,
// uncompressed deflate blocks), so the same files serve every platform.
#pragma once

#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/color.h"

namespace image_test {

// Paths from and to the engine's UTF-8 text. A plain std::string would be
// read in the system's code page on Windows.
inline std::filesystem::path utf8_path(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}
inline std::string utf8_text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

inline const std::filesystem::path& folder() {
    static const struct Folder {
        std::filesystem::path path;
        Folder()
            : path(std::filesystem::temp_directory_path() / ("orvalume-images-" + std::to_string(::getpid()))) {
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } f;
    return f.path;
}

namespace detail {

inline void put_u32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

inline std::uint32_t crc32(const std::string& bytes, std::size_t from) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) c = table[(c ^ static_cast<std::uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline void put_chunk(std::string& out, const char* type, const std::string& data) {
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typed = out.size();
    out += type;
    out += data;
    put_u32(out, crc32(out, typed));
}

// A zlib stream of stored blocks (no compression) around `raw`.
inline std::string zlib_stored(const std::string& raw) {
    std::string out = "\x78\x01";
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        out += static_cast<char>(at + n == raw.size() ? 1 : 0);
        out += static_cast<char>(n & 0xFF);
        out += static_cast<char>(n >> 8);
        out += static_cast<char>(~n & 0xFF);
        out += static_cast<char>((~n >> 8) & 0xFF);
        out.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    put_u32(out, (b << 16) | a);
    return out;
}

}  // namespace detail

// A width x height opaque RGB PNG named `name` (UTF-8), the left `split`
// columns in `left` and the rest in `right` (split = width: one colour).
inline std::string write_png(const std::string& name, int width, int height, orvalume::graphics::Color left,
                             orvalume::graphics::Color right, int split) {
    const std::filesystem::path path = folder() / utf8_path(name);
    std::string header;
    detail::put_u32(header, static_cast<std::uint32_t>(width));
    detail::put_u32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // filter: none
        for (int x = 0; x < width; ++x) {
            const orvalume::graphics::Color c = x < split ? left : right;
            raw += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
        }
    }
    std::string file = "\x89PNG\r\n\x1a\n";
    detail::put_chunk(file, "IHDR", header);
    detail::put_chunk(file, "IDAT", detail::zlib_stored(raw));
    detail::put_chunk(file, "IEND", "");
    std::ofstream(path, std::ios::binary) << file;
    return utf8_text(path);
}

inline std::string write_png(const std::string& name, int width, int height, orvalume::graphics::Color c) {
    return write_png(name, width, height, c, c, width);
}

}  // namespace image_test
