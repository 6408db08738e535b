// layout/layout.h — the layout strategy interface the App applies to a
// window's root tree.
#pragma once

#include <memory>

namespace orvalume::widgets {
class Container;
}

namespace orvalume::layout {

class Layout {
public:
    virtual ~Layout() = default;
    virtual void apply(const std::shared_ptr<widgets::Container>& root) = 0;
};

}  // namespace orvalume::layout
