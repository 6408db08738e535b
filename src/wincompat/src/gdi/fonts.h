// gdi/fonts.h — realising a logical font (family, height, weight, slant):
// the face fontconfig matches for it, at the size it asks for.
#pragma once

#include <memory>

#include "gdi/font_request.h"
#include "gdi/gdi_object.h"

namespace wincompat::gdi {

// The font a DC uses until another is selected.
FontRequest default_font_request();

// Thread-safe; never takes gdi_mutex(). Always returns a font (the
// fontconfig default match stands in for an unknown family); null only when
// the matched face cannot be opened.
std::shared_ptr<Font> realise_font(const FontRequest& request);

}  // namespace wincompat::gdi
