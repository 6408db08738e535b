// widgets/container.cpp — Container construction and its square paint.
#include "widgets/container.h"

#include "graphics/renderer.h"

namespace orvalume::widgets {

Container::Container() {
    set_size(900, 600);
    style().padding = 20;
}

void Container::paint_self(graphics::Renderer& renderer) {
    renderer.fill_round_rect(x(), y(), width(), height(), style().background, 0);
}

}  // namespace orvalume::widgets
