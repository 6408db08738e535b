// gdi/private_fonts.cpp — AddFontResourceExW / RemoveFontResourceExW: font
// files made available to this process only.
#include <filesystem>
#include <system_error>

#include "gdi/font_config.h"
#include "common/text.h"
#include "wincompat/gdi32.h"

using namespace wincompat::gdi;

namespace {

// One spelling per file, so that removal finds what was added.
std::string normalised_path(LPCWSTR name) {
    std::string path = wincompat::to_utf8(name);
    std::error_code error;
    auto absolute = std::filesystem::weakly_canonical(path, error);
    return error ? path : absolute.string();
}

}  // namespace

int AddFontResourceExW(LPCWSTR name, DWORD, void*) {
    if (!name || !name[0]) return 0;
    return FontConfig::instance().add_private_file(normalised_path(name));
}

BOOL RemoveFontResourceExW(LPCWSTR name, DWORD, void*) {
    if (!name || !name[0]) return FALSE;
    return FontConfig::instance().remove_private_file(normalised_path(name)) ? TRUE : FALSE;
}
