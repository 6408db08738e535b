// gdi/font_request.h — what CreateFontW asks for: the family, the height
// and the style that font matching and the fallback list follow.
#pragma once

#include <string>

namespace wincompat::gdi {

struct FontRequest {
    std::string family;  // UTF-8; empty = the default match
    int height = 0;      // < 0: em height in pixels; > 0: cell height; 0: default
    int weight = 400;
    bool italic = false;
};

}  // namespace wincompat::gdi
