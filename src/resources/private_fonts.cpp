// resources/private_fonts.cpp — AddFontResourceExW/RemoveFontResourceExW with
// FR_PRIVATE, and the WM_FONTCHANGE broadcast that tells every window.
#include "resources/private_fonts.h"

#include "platform/utf.h"
#include "platform/win32_api.h"
#include "resources/resource_paths.h"

namespace orvalume::resources {

namespace {

// Every top-level window is told, but a window whose thread does not answer
// (hung, or not pumping) holds the caller up for a bounded time only.
constexpr UINT kFontChangeTimeoutMs = 1000;

void send_font_change() {
    SendMessageTimeoutW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG, kFontChangeTimeoutMs, nullptr);
}

void broadcast_font_change(const BroadcastWrapper& wrap_broadcast) {
    if (wrap_broadcast) wrap_broadcast(&send_font_change);
    else send_font_change();
}

}  // namespace

bool load_font(const std::string& path, const BroadcastWrapper& wrap_broadcast) {
    const platform::WideString name = platform::to_file_name(resolve_resource(path));
    const int count = AddFontResourceExW(name.c_str(), FR_PRIVATE, nullptr);
    if (count <= 0) return false;
    broadcast_font_change(wrap_broadcast);
    return true;
}

bool unload_font(const std::string& path, const BroadcastWrapper& wrap_broadcast) {
    const platform::WideString name = platform::to_file_name(resolve_resource(path));
    if (!RemoveFontResourceExW(name.c_str(), FR_PRIVATE, nullptr)) return false;
    broadcast_font_change(wrap_broadcast);
    return true;
}

}  // namespace orvalume::resources
