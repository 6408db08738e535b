// gdi/text/face_cache.h — the process-wide cache of opened faces, so that
// every font and fallback list that names the same face shares one. Keyed
// by file, index and the synthetic styles fontconfig asks for (emboldening,
// slanting), which change how the face draws. Bounded (the least recently
// asked-for faces go first; fonts and shaped lines that still hold one keep
// it alive) and thread-safe.
#pragma once

#include <fontconfig/fontconfig.h>

#include <memory>

#include "gdi/text/font_face.h"

namespace wincompat::gdi {

// The face a rendered pattern names, opened on first use; null when the
// file cannot be read as a font. Takes no other lock of the layer.
std::shared_ptr<const FontFace> cached_face(FcPattern* rendered);

}  // namespace wincompat::gdi
