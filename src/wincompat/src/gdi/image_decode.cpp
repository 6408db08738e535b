// gdi/image_decode.cpp — PNG, JPEG, BMP and GIF (first frame) through
// stb_image (its implementation comes from the linked stb library).
#include "gdi/image_decode.h"

#include <stb_image.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

namespace wincompat::gdi {

std::uint32_t premultiplied(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    auto scale = [a](std::uint8_t c) { return static_cast<std::uint32_t>((c * a + 127) / 255); };
    return (static_cast<std::uint32_t>(a) << 24) | (scale(r) << 16) | (scale(g) << 8) | scale(b);
}

namespace {

DecodeResult take_pixels(stbi_uc* rgba, int width, int height, PixelImage& out) {
    if (!rgba) {
        const char* reason = stbi_failure_reason();
        return reason && std::strcmp(reason, "outofmem") == 0 ? DecodeResult::out_of_memory
                                                               : DecodeResult::unknown_format;
    }
    out.width = width;
    out.height = height;
    std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    out.pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        out.pixels[i] = premultiplied(rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]);
    stbi_image_free(rgba);
    return DecodeResult::ok;
}

}  // namespace

DecodeResult decode_image(const std::string& utf8_path, PixelImage& out) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(utf8_path, error)) return DecodeResult::not_found;
    int width = 0, height = 0, channels = 0;
    stbi_uc* rgba = stbi_load(utf8_path.c_str(), &width, &height, &channels, 4);
    return take_pixels(rgba, width, height, out);
}

DecodeResult decode_image_memory(const std::uint8_t* data, std::size_t size, PixelImage& out) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) return DecodeResult::out_of_memory;
    int width = 0, height = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4);
    return take_pixels(rgba, width, height, out);
}

}  // namespace wincompat::gdi

namespace wincompat {

bool decode_image_file(const std::string& utf8_path, PixelImage& out) {
    PixelImage image;
    if (gdi::decode_image(utf8_path, image) != gdi::DecodeResult::ok) return false;
    out = std::move(image);
    return true;
}

}  // namespace wincompat
