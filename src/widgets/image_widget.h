// widgets/image_widget.h — the Image widget: one picture file, found through
// the resource search paths, decoded through the shared image cache and
// drawn scaled to the widget's box.
#pragma once

#include <memory>
#include <string>

#include "widgets/widget.h"

namespace orvalume::graphics {
class Image;
}

namespace orvalume::widgets {

class Image : public Widget {
public:
    // 240 x 160, no surface, then set_source(path).
    explicit Image(const std::string& path);
    ~Image() override;

    // Box and border, then the picture stretched over the box (nothing when
    // no picture is loaded).
    void paint_self(graphics::Renderer& renderer) override;
    // Fill, border and the picture stretched over its box.
    PaintReach paint_reach() const override { return PaintReach::box; }
    // Shows none of its children.
    Children painted_children() const override { return {}; }

    // The path after resolution; kept also when it did not load.
    const std::string& source() const { return source_; }
    // Resolves and loads again (the cache shares a picture still held). A
    // widget whose width or height is 0 or less takes the picture's size.
    // Text that is not valid UTF-8 throws from the resolution and leaves
    // the widget unchanged.
    void set_source(const std::string& path);

    // The picture shown, or null.
    const std::shared_ptr<graphics::Image>& image() const { return image_; }

private:
    std::string source_;
    std::shared_ptr<graphics::Image> image_;
};

}  // namespace orvalume::widgets
