// core/tray_config.h — the App's notification-area icon settings, read once per
// run when the native windows open.
#pragma once

#include <functional>
#include <string>

namespace orvalume::core {

struct TrayConfig {
    bool enabled = false;
    std::string icon_path;           // already passed through resolve_resource
    std::string tooltip;
    std::function<void()> on_click;  // may be empty
};

}  // namespace orvalume::core
