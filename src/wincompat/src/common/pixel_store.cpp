// common/pixel_store.cpp — window surfaces in plain memory, and the one way
// a surface changes size.
#include <memory>

#include "common/backend.h"

namespace wincompat {

namespace {

class HeapPixelStore final : public PixelStore {
public:
    // The store owns its zeroed array and points the base class's pixels_ at it, so pixels() stays
    // valid for the store's lifetime.
    explicit HeapPixelStore(std::size_t count) : words_(std::make_unique<std::uint32_t[]>(count)) {
        pixels_ = words_.get();
    }

private:
    std::unique_ptr<std::uint32_t[]> words_;  // value-initialised: black
};

}  // namespace

std::unique_ptr<PixelStore> heap_pixel_store(int width, int height) {
    // A non-positive side gives a store of zero words.
    const std::size_t count = width > 0 && height > 0 ? static_cast<std::size_t>(width) * height : 0;
    return std::make_unique<HeapPixelStore>(count);
}

void resize_window_surface(WindowSurface& surface, int width, int height) {
    // The old store is dropped before a new one is made, and the whole surface is marked changed;
    // for an empty size pixels stays null and the backend is not asked for a store.
    surface.store.reset();
    surface.pixels = nullptr;
    surface.width = width;
    surface.height = height;
    surface.all_changed = true;
    surface.changed = RECT{};
    if (width <= 0 || height <= 0) return;
    surface.store = backend().make_pixel_store(width, height);
    surface.pixels = surface.store->pixels();
}

}  // namespace wincompat
