// platform/icon_file.h — an icon loaded from a file, as both the window icon
// and the tray icon load theirs.
#pragma once

#include <string>

#include "platform/win32_api.h"

namespace orvalume::platform {

// LoadImageW with LR_LOADFROMFILE | LR_DEFAULTSIZE on the UTF-8 path; null
// when the file cannot be loaded (a name holding a NUL included). The caller
// owns the icon (DestroyIcon).
HICON load_icon_file(const std::string& path);

}  // namespace orvalume::platform
