// layout/flex_layout.h — places the children of every Container in a tree:
// column, row, grid or free, with align, justify, gap, padding and margins.
#pragma once

#include "layout/layout.h"

namespace orvalume::layout {

class FlexLayout : public Layout {
public:
    ~FlexLayout() override = default;
    // Walks the tree in pre-order, so a container's children are placed
    // before their own children are laid out inside their new bounds.
    void apply(const std::shared_ptr<widgets::Container>& root) override;
};

}  // namespace orvalume::layout
