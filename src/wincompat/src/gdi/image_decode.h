// gdi/image_decode.h — decoding image files into premultiplied ARGB pixels,
// with the reason a file could not be decoded.
//
// Files are read through read_bounded_file (regular files of at most
// kMaxFileBytes). A picture larger than kMaxPictureSide on a side or than
// kMaxPicturePixels in all is refused from its header, before any pixel is
// decoded, and reported as out_of_memory: decoding it would take more memory
// than this layer gives one picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/shared.h"

namespace wincompat::gdi {

inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 26;  // 256 MiB of ARGB

enum class DecodeResult { ok, not_found, unknown_format, out_of_memory };

DecodeResult decode_image(const std::string& utf8_path, PixelImage& out);
DecodeResult decode_image_memory(const std::uint8_t* data, std::size_t size, PixelImage& out);
// Straight RGBA bytes to premultiplied 0xAARRGGBB words.
std::uint32_t premultiplied(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

}  // namespace wincompat::gdi
