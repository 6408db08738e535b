// gdi/image_decode.cpp — PNG, JPEG, BMP and GIF (first frame) through
// stb_image (its implementation comes from the linked stb library), after the
// size checks that keep a small file from asking for a huge picture, and the
// checks that refuse BMP and GIF files cut short (stb_image reads past their
// end as zeros; its PNG and JPEG readers refuse a cut file themselves).
#include "gdi/image_decode.h"

#include <stb_image.h>

#include <cstring>
#include <limits>

#include "gdi/bounded_file.h"

namespace wincompat::gdi {

std::uint32_t premultiplied(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    auto scale = [a](std::uint8_t c) { return static_cast<std::uint32_t>((c * a + 127) / 255); };
    return (static_cast<std::uint32_t>(a) << 24) | (scale(r) << 16) | (scale(g) << 8) | scale(b);
}

namespace {

bool within_picture_limits(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

std::uint32_t little_endian(const std::uint8_t* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

// A BMP whose file ends before the pixel rows its header declares is cut
// short; stb_image would fill the missing rows with black instead of failing.
// (stb_image reads only uncompressed and bit-field BMPs, whose rows have a
// fixed size; anything else it refuses on its own.)
bool is_truncated_bmp(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || data[0] != 'B' || data[1] != 'M') return false;
    if (size < 26) return true;
    const std::uint32_t offset = little_endian(data + 10, 4);
    const bool core = little_endian(data + 14, 4) == 12;  // the OS/2 header: 16-bit sizes
    if (!core && size < 30) return true;
    auto signed32 = [&](std::size_t at) { return static_cast<std::int32_t>(little_endian(data + at, 4)); };
    // Each side is widened on its own: a conditional of an unsigned and a
    // signed 32-bit value would turn a negative height into a huge one.
    const std::int64_t width = core ? std::int64_t{little_endian(data + 18, 2)} : std::int64_t{signed32(18)};
    std::int64_t height = core ? std::int64_t{little_endian(data + 20, 2)} : std::int64_t{signed32(22)};
    const std::int64_t bits = little_endian(data + (core ? 24 : 28), 2);
    if (height < 0) height = -height;  // top-down rows
    if (width <= 0 || bits <= 0) return false;  // stb_image refuses it
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    return offset + stride * static_cast<std::uint64_t>(height) > size;
}

// A GIF that ends before the last data block of its first image is cut
// short; stb_image would show the missing part as background. Only the block
// structure is walked; the compressed pixels are the decoder's to check.
bool is_truncated_gif(const std::uint8_t* data, std::size_t size) {
    if (size < 3 || std::memcmp(data, "GIF", 3) != 0) return false;
    if (size < 13) return true;
    std::size_t at = 13;
    auto skip_colour_table = [&at](std::uint8_t flags) {
        if (flags & 0x80) at += std::size_t{3} << ((flags & 7) + 1);
    };
    // The data sub-blocks up to their terminator; false when the file ends first.
    auto skip_sub_blocks = [&at, data, size] {
        while (at < size) {
            const std::uint8_t length = data[at++];
            if (length == 0) return true;
            at += length;
        }
        return false;
    };
    skip_colour_table(data[10]);
    while (at < size) {
        const std::uint8_t block = data[at++];
        if (block == 0x21) {  // an extension: its label, then sub-blocks
            if (++at > size || !skip_sub_blocks()) return true;
        } else if (block == 0x2C) {  // the first image: descriptor, colours, code size, data
            if (size - at < 9) return true;
            const std::uint8_t flags = data[at + 8];
            at += 9;
            skip_colour_table(flags);
            return ++at > size || !skip_sub_blocks();
        } else {
            return false;  // no image before the trailer, or junk: the decoder refuses it
        }
    }
    return true;
}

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
    const auto file = read_bounded_file(utf8_path);
    if (!file) return DecodeResult::not_found;
    return decode_image_memory(file->data(), file->size(), out);
}

DecodeResult decode_image_memory(const std::uint8_t* data, std::size_t size, PixelImage& out) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) return DecodeResult::out_of_memory;
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return DecodeResult::unknown_format;
    // The header of a top-down BMP gives its height negated, and the decoder's
    // information call passes it on as it stands.
    if (!within_picture_limits(width, std::abs(std::int64_t{height}))) return DecodeResult::out_of_memory;
    if (is_truncated_bmp(data, size) || is_truncated_gif(data, size)) return DecodeResult::unknown_format;
    stbi_uc* rgba = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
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
