// gdi/fonts.h — realising a logical font (family, height, weight, slant) as
// a cairo font face matched through fontconfig.
#pragma once

#include <memory>
#include <string>

#include "gdi/gdi_object.h"

namespace wincompat::gdi {

struct FontRequest {
    std::string family;  // UTF-8; empty = the default match
    int height = 0;      // < 0: em height in pixels; > 0: cell height; 0: default
    int weight = 400;
    bool italic = false;
};

// The font a DC uses until another is selected.
FontRequest default_font_request();

// Thread-safe; never takes gdi_mutex(). Always returns a font (the
// fontconfig default match stands in for an unknown family); null only when
// cairo cannot create the face.
std::shared_ptr<Font> realise_font(const FontRequest& request);

}  // namespace wincompat::gdi
