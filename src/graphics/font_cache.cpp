// graphics/font_cache.cpp — get_font and the cache behind it: a map from
// "family:size" to HFONT guarded by one mutex, which is held across the
// font's creation so that a font is created only once per key. The key of
// a lookup is built in a buffer of the cache that keeps its room, so that
// finding a font made before allocates nothing.
#include "graphics/font_cache.h"

#include <charconv>
#include <mutex>
#include <unordered_map>

#include "platform/utf.h"

namespace orvalume::graphics {
namespace {

struct FontCache {
    std::unordered_map<std::string, HFONT> fonts;
    std::string key;  // the key of the lookup in progress (guarded by mutex)
    std::mutex mutex;
};

// Created on the first call and kept for the life of the process; the map
// owns no fonts (they are never deleted), so its destruction at exit makes
// no GDI call.
FontCache& font_cache() {
    static FontCache cache;
    return cache;
}

}  // namespace

HFONT get_font(HDC dc, std::string_view family, int size) {
    if (size <= 0) size = 16;

    FontCache& cache = font_cache();
    std::lock_guard lock(cache.mutex);
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, size);
    (void)error;  // an int always fits
    cache.key.assign(family);
    cache.key += ':';
    cache.key.append(digits, end);
    if (auto found = cache.fonts.find(cache.key); found != cache.fonts.end()) return found->second;

    // Points to pixels, rounded; the negative height asks for that
    // character (em) height rather than the cell height.
    const int height = MulDiv(size, GetDeviceCaps(dc, LOGPIXELSY), 72);
    const platform::WideString face = platform::to_utf16(family);
    HFONT font = CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    cache.fonts.emplace(cache.key, font);
    return font;
}

}  // namespace orvalume::graphics
