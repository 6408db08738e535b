// graphics/image.cpp — Image loading and disposal, and the image cache: a
// map of weak references, so the cache never keeps a picture alive.
#include "graphics/image.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

#include "graphics/gdiplus_start.h"

namespace orvalume::graphics {
namespace {

struct ImageCache {
    std::mutex mutex;
    std::unordered_map<platform::WideString, std::weak_ptr<Image>> entries;
};

// Counts every load in the process, so that no two loads share a content id
// (an image reloaded in place, or a new image where a freed one lived).
std::atomic<std::uint64_t> next_content_id{1};

ImageCache& cache() {
    // Created at the first request, destroyed at process exit.
    static ImageCache instance;
    return instance;
}

}  // namespace

Image::~Image() {
    // The picture is disposed of while this image's GDI+ start still holds.
    native_.reset();
    if (gdiplus_token_ != 0) Gdiplus::GdiplusShutdown(gdiplus_token_);
}

bool Image::load(const platform::WideString& path) {
    content_id_ = next_content_id.fetch_add(1);
    native_.reset();
    width_ = 0;
    height_ = 0;
    if (path.empty()) return false;

    start_gdiplus(gdiplus_token_);

    auto native = std::make_unique<Gdiplus::Image>(path.c_str(), FALSE);
    if (native->GetLastStatus() != Gdiplus::Ok) return false;
    width_ = static_cast<int>(native->GetWidth());
    height_ = static_cast<int>(native->GetHeight());
    native_ = std::move(native);
    return true;
}

std::shared_ptr<Image> load_image(const platform::WideString& path) {
    if (path.empty()) return nullptr;
    ImageCache& c = cache();
    // Held through the decoding: two requests for one new path decode once.
    std::lock_guard lock(c.mutex);
    auto found = c.entries.find(path);
    if (found != c.entries.end()) {
        if (auto alive = found->second.lock()) return alive;
    }
    auto image = std::make_shared<Image>();
    if (!image->load(path)) return nullptr;
    c.entries.insert_or_assign(path, image);
    return image;
}

}  // namespace orvalume::graphics
