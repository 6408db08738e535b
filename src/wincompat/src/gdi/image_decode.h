// gdi/image_decode.h — decoding image files into premultiplied ARGB pixels,
// with the reason a file could not be decoded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/shared.h"

namespace wincompat::gdi {

enum class DecodeResult { ok, not_found, unknown_format, out_of_memory };

DecodeResult decode_image(const std::string& utf8_path, PixelImage& out);
DecodeResult decode_image_memory(const std::uint8_t* data, std::size_t size, PixelImage& out);
// Straight RGBA bytes to premultiplied 0xAARRGGBB words.
std::uint32_t premultiplied(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

}  // namespace wincompat::gdi
