// graphics/image.h — a picture decoded from a file by GDI+, and the
// process-wide cache that shares one decoded picture per path while anybody
// holds it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/utf.h"
#include "platform/win32_api.h"

namespace orvalume::graphics {

// Made only by load_image (through std::make_shared) and never copied. Each
// image keeps GDI+ started with a token of its own from its load to its
// destruction, so it may be loaded before any renderer exists and may
// outlive every renderer that drew it.
class Image {
public:
    Image() = default;
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Decodes the file, replacing what was held. False for an empty path, a
    // missing or undecodable file or a failed GDI+ start.
    bool load(const platform::WideString& path);

    int width() const { return width_; }
    int height() const { return height_; }
    // The decoded GDI+ image, or null while nothing is loaded.
    Gdiplus::Image* native() const { return native_.get(); }
    // Names the pixels this image holds: a new value at every load, never
    // the same for two loads of any images in the process.
    std::uint64_t content_id() const { return content_id_; }

private:
    std::unique_ptr<Gdiplus::Image> native_;
    int width_ = 0;
    int height_ = 0;
    ULONG_PTR gdiplus_token_ = 0;
    std::uint64_t content_id_ = 0;
};

// The shared image for the path (the key is the path exactly as given), or
// null when the path is empty or the file cannot be loaded. Failures are not
// remembered, so a later request tries the file again. Any thread may call
// it; one mutex serialises lookups and loads.
std::shared_ptr<Image> load_image(const platform::WideString& path);

}  // namespace orvalume::graphics
