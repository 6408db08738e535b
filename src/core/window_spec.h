// core/window_spec.h — declaration and live state of one window of an App.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace orvalume::widgets {
class Widget;
class Container;
}  // namespace orvalume::widgets

namespace orvalume::core {

struct WindowSpec {
    std::string title = "Orvalume";
    int width = 960;
    int height = 640;
    bool resizable = true;
    bool dark = true;
    bool fullscreen = false;
    int min_width = 0;
    int min_height = 0;
    int max_width = 0;
    int max_height = 0;
    std::string icon_path;
    std::function<void()> build;
    std::shared_ptr<widgets::Container> root;
    std::weak_ptr<widgets::Widget> hovered;
    std::weak_ptr<widgets::Widget> focused;
    std::weak_ptr<widgets::Widget> pressed;
    bool mouse_down = false;
};

}  // namespace orvalume::core
