// platform/icon_file.cpp — icons from files through LoadImageW.
#include "platform/icon_file.h"

#include "platform/utf.h"

namespace orvalume::platform {

HICON load_icon_file(const std::string& path) {
    const WideString name = to_file_name(path);
    if (name.empty()) return nullptr;
    return static_cast<HICON>(LoadImageW(nullptr, name.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
}

}  // namespace orvalume::platform
