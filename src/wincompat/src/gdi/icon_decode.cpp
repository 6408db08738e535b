// gdi/icon_decode.cpp — decode_icon_file: the largest entry of a .ico file
// (PNG inside the icon, or a DIB with its AND mask), or else any image that
// decode_image_file reads. The file is read as every picture is (bounded
// file, picture limits: image_decode.h).
#include <cstdint>
#include <optional>
#include <vector>

#include "gdi/bounded_file.h"
#include "gdi/image_decode.h"

namespace wincompat {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian reads; callers must have checked that the bytes lie inside the file.
std::uint32_t read_u16(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t read_u32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

struct IconEntry {
    std::size_t offset = 0, size = 0;
    long long area = 0;
    unsigned bits = 0;
};

// A BITMAPINFOHEADER DIB whose height counts the colour rows and the mask.
bool decode_dib(const Bytes& file, std::size_t at, std::size_t size, PixelImage& out) {
    // The header length also says where the palette starts, so a header longer than 40 bytes is
    // skipped over.
    if (size < 40 || read_u32(file, at) < 40) return false;
    const std::size_t header = read_u32(file, at);
    const auto width = static_cast<std::int32_t>(read_u32(file, at + 4));
    const auto full_height = static_cast<std::int32_t>(read_u32(file, at + 8));
    const unsigned bits = read_u16(file, at + 14);
    const std::uint32_t compression = read_u32(file, at + 16);
    std::uint32_t colours = read_u32(file, at + 32);
    // The height covers the colour rows and the mask together: a 32x32 icon stores 64 here.
    const int height = full_height / 2;
    if (width <= 0 || width > 4096 || height <= 0 || height > 4096 || compression != 0) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    // A palette count of zero or above 1 << bits means a full palette: a 4-bit DIB that gives 0
    // gets 16 entries.
    if (bits <= 8 && (colours == 0 || colours > (1u << bits))) colours = 1u << bits;
    if (bits > 8) colours = 0;

    const std::size_t palette = at + header;
    // Each row is padded to 32 bits: width 10 at 4 bits is 40 bits, so 8 bytes, and its mask row
    // is 4 bytes.
    const std::size_t xor_stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    const std::size_t and_stride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    const std::size_t xor_start = palette + colours * 4;
    const std::size_t and_start = xor_start + xor_stride * height;
    // The mask may be missing; the colour rows may not, and they are bounds-checked before any
    // pixel is read.
    const bool has_mask = and_start + and_stride * height <= at + size;
    if (header > size || xor_start + xor_stride * height > at + size) return false;

    PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    bool any_alpha = false;
    for (int row = 0; row < height; ++row) {
        const std::size_t line = xor_start + xor_stride * (height - 1 - row);  // stored bottom-up
        for (int x = 0; x < width; ++x) {
            std::uint8_t r, g, b, a = 255;
            if (bits >= 24) {
                std::size_t p = line + static_cast<std::size_t>(x) * (bits / 8);
                b = file[p], g = file[p + 1], r = file[p + 2];
                if (bits == 32) a = file[p + 3], any_alpha = any_alpha || a != 0;
            } else {
                std::size_t bit = static_cast<std::size_t>(x) * bits;
                // Pixels are packed from the high bit down: at 4 bits, x = 1 has bit offset 4,
                // shift 8 - 4 - 4 = 0, so the low nibble.
                unsigned index = (file[line + bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // An index beyond the palette falls back to entry 0.
                if (index >= colours) index = 0;
                std::size_t entry = palette + index * 4;
                b = file[entry], g = file[entry + 1], r = file[entry + 2];
            }
            image.pixels[static_cast<std::size_t>(row) * width + x] = gdi::premultiplied(r, g, b, a);
        }
    }
    // Without an alpha channel the AND mask says which pixels are transparent.
    if (!any_alpha && has_mask) {
        for (int row = 0; row < height; ++row) {
            const std::size_t line = and_start + and_stride * (height - 1 - row);
            for (int x = 0; x < width; ++x) {
                auto& pixel = image.pixels[static_cast<std::size_t>(row) * width + x];
                bool transparent = (file[line + x / 8] >> (7 - x % 8)) & 1;
                // A set mask bit makes the pixel fully transparent (0); any other pixel keeps its
                // colour with alpha forced to 255.
                pixel = transparent ? 0 : (pixel | 0xFF000000);
            }
        }
    } else if (!any_alpha) {
        for (auto& pixel : image.pixels) pixel |= 0xFF000000;
    }
    out = std::move(image);
    return true;
}

bool decode_ico(const Bytes& file, PixelImage& out) {
    // Reserved word 0 and type 1 mark an icon directory; anything else falls back to the generic
    // decoders.
    if (file.size() < 6 || read_u16(file, 0) != 0 || read_u16(file, 2) != 1) return false;
    const std::size_t count = read_u16(file, 4);
    // Six header bytes, then 16 bytes per entry.
    if (count == 0 || 6 + count * 16 > file.size()) return false;
    IconEntry best;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t e = 6 + i * 16;
        IconEntry entry;
        long long w = file[e] ? file[e] : 256, h = file[e + 1] ? file[e + 1] : 256;  // 0 means 256
        entry.area = w * h;
        entry.bits = read_u16(file, e + 6);
        entry.size = read_u32(file, e + 8);
        entry.offset = read_u32(file, e + 12);
        // Entries whose data lies outside the file are skipped; comparing size against the space
        // left cannot overflow.
        if (entry.offset >= file.size() || entry.size > file.size() - entry.offset || entry.size == 0) continue;
        // The largest area wins, then the deeper colour: 48x48 at 8 bits beats 32x32 at 32 bits.
        // On an exact tie the earlier entry stays.
        if (entry.area > best.area || (entry.area == best.area && entry.bits > best.bits)) best = entry;
    }
    // A size still 0 means no entry was usable.
    if (best.size == 0) return false;
    static constexpr std::uint8_t png_signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // An entry that starts with the PNG signature is decoded as a PNG; any other is read as a DIB.
    if (best.size >= 8 && std::equal(std::begin(png_signature), std::end(png_signature), file.begin() + best.offset))
        return gdi::decode_image_memory(file.data() + best.offset, best.size, out) == gdi::DecodeResult::ok;
    return decode_dib(file, best.offset, best.size, out);
}

}  // namespace

bool decode_icon_file(const std::string& utf8_path, PixelImage& out) {
    const std::optional<Bytes> read = gdi::read_bounded_file(utf8_path);
    if (!read) return false;
    const Bytes& file = *read;
    PixelImage image;
    // The file is read once; a file that is not a usable icon is tried as any picture, and out is
    // left untouched when both fail.
    if (decode_ico(file, image) ||
        gdi::decode_image_memory(file.data(), file.size(), image) == gdi::DecodeResult::ok) {
        out = std::move(image);
        return true;
    }
    return false;
}

}  // namespace wincompat
