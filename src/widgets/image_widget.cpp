// widgets/image_widget.cpp — source resolution, loading through the image
// cache and the scaled paint.
#include "widgets/image_widget.h"

#include "graphics/image.h"
#include "graphics/renderer.h"
#include "platform/utf.h"
#include "resources/resource_paths.h"

namespace orvalume::widgets {

Image::Image(const std::string& path) {
    set_size(240, 160);
    style().use_surface = false;
    set_source(path);
}

Image::~Image() = default;

void Image::set_source(const std::string& path) {
    // Resolved first: when the text is rejected, nothing has changed yet.
    std::string resolved = resources::resolve_resource(path);
    source_ = std::move(resolved);
    image_.reset();
    if (!source_.empty()) image_ = graphics::load_image(platform::to_file_name(source_));
    if (image_ && (width() <= 0 || height() <= 0)) set_size(image_->width(), image_->height());
}

void Image::paint_self(graphics::Renderer& r) {
    const Style& s = style();
    r.fill_round_rect(x(), y(), width(), height(), s.background, s.border_radius);
    if (s.border_width > 0) {
        r.stroke_round_rect(x(), y(), width(), height(), s.border_color, s.border_radius, s.border_width);
    }
    r.draw_image(x(), y(), width(), height(), image_);
}

}  // namespace orvalume::widgets
