// common/user32_icons.cpp — icons and cursors: the stock icon, icons loaded
// from files through the drawing side's decoder, DestroyIcon, LoadCursorA.
#include <map>
#include <memory>
#include <mutex>

#include "common/icon_store.h"
#include "common/text.h"
#include "wincompat/kernel32.h"
#include "wincompat/user32.h"

namespace wincompat {

namespace {

// Owns each loaded image in a map under a mutex; `stock_tag` and `arrow_tag` are never read, their
// addresses only serve as two fixed handles that cannot clash with a heap image.
struct IconStore {
    std::mutex mutex;
    std::map<HICON, std::unique_ptr<PixelImage>> icons;
    int stock_tag = 0;
    int arrow_tag = 0;
};

IconStore& store() {
    static IconStore s;
    return s;
}

}  // namespace

// The handle is the image's own heap address, which stays put when the unique_ptr moves into the
// map, so it stays valid until `destroy_icon` erases the entry.
HICON create_icon(PixelImage pixels) {
    auto image = std::make_unique<PixelImage>(std::move(pixels));
    HICON handle = reinterpret_cast<HICON>(image.get());
    std::lock_guard lock(store().mutex);
    store().icons.emplace(handle, std::move(image));
    return handle;
}

HICON stock_icon() { return reinterpret_cast<HICON>(&store().stock_tag); }

bool is_stock_icon(HICON icon) { return icon != nullptr && icon == stock_icon(); }

// Returns a copy taken under the lock; the stock icon yields an empty image and an unknown handle
// yields nullopt.
std::optional<PixelImage> icon_pixels(HICON icon) {
    if (is_stock_icon(icon)) return PixelImage{};
    std::lock_guard lock(store().mutex);
    auto it = store().icons.find(icon);
    if (it == store().icons.end()) return std::nullopt;
    return *it->second;
}

// Erasing frees the image, so a second call for the same handle returns false.
bool destroy_icon(HICON icon) {
    if (is_stock_icon(icon)) return true;  // shared: destroying it does nothing
    std::lock_guard lock(store().mutex);
    return store().icons.erase(icon) > 0;
}

}  // namespace wincompat

using namespace wincompat;

HICON LoadIconW(HINSTANCE, LPCWSTR name) {
    return name == IDI_APPLICATION ? stock_icon() : nullptr;
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) {
    return name == MAKEINTRESOURCEA(32512) ? reinterpret_cast<HCURSOR>(&store().arrow_tag) : nullptr;
}

// Only icons loaded from a file are handled; the size arguments are ignored, and a failed decode
// or a zero-sized result gives null.
HANDLE LoadImageW(HINSTANCE, LPCWSTR name, UINT type, int, int, UINT flags) {
    if (type != IMAGE_ICON || !(flags & LR_LOADFROMFILE) || name == nullptr) return nullptr;
    const std::string path = to_utf8(std::u16string_view(name, wide_length(name)));
    PixelImage image;
    if (path.empty() || !decode_icon_file(path, image) || image.width <= 0 || image.height <= 0) return nullptr;
    return create_icon(std::move(image));
}

BOOL DestroyIcon(HICON icon) { return destroy_icon(icon) ? TRUE : FALSE; }
