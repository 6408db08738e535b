// common/pending_drawing_side.cpp — stand-ins for the drawing side's half of
// common/shared.h until it lands: a DC that draws nothing, decoders that fail.
#include <map>
#include <memory>
#include <mutex>

#include "common/shared.h"

namespace wincompat {
namespace {

struct StandInDc {
    HWND hwnd;
};

std::mutex dc_mutex;
std::map<HDC, std::unique_ptr<StandInDc>> dcs;

}  // namespace

HDC create_window_dc(HWND hwnd) {
    auto dc = std::make_unique<StandInDc>(StandInDc{hwnd});
    HDC handle = reinterpret_cast<HDC>(dc.get());
    std::lock_guard lock(dc_mutex);
    dcs.emplace(handle, std::move(dc));
    return handle;
}

void release_window_dc(HDC dc) {
    std::lock_guard lock(dc_mutex);
    dcs.erase(dc);
}

bool decode_image_file(const std::string&, PixelImage&) { return false; }
bool decode_icon_file(const std::string&, PixelImage&) { return false; }

}  // namespace wincompat
