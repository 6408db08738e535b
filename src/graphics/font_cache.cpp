// graphics/font_cache.cpp — get_font and the cache behind it: a map from
// "family:size" to HFONT guarded by one mutex, which is held across the
// font's creation so that a font is created only once per key.
#include "graphics/font_cache.h"

#include <mutex>
#include <unordered_map>

#include "platform/utf.h"

namespace orvalume::graphics {
namespace {

struct FontCache {
    std::unordered_map<std::string, HFONT> fonts;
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

HFONT get_font(HDC dc, const std::string& family, int size) {
    if (size <= 0) size = 16;
    std::string key = family + ":" + std::to_string(size);

    FontCache& cache = font_cache();
    std::lock_guard lock(cache.mutex);
    if (auto found = cache.fonts.find(key); found != cache.fonts.end()) return found->second;

    // Points to pixels, rounded; the negative height asks for that
    // character (em) height rather than the cell height.
    const int height = MulDiv(size, GetDeviceCaps(dc, LOGPIXELSY), 72);
    const platform::WideString face = platform::to_utf16(family);
    HFONT font = CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    cache.fonts.emplace(std::move(key), font);
    return font;
}

}  // namespace orvalume::graphics
