// graphics/gdiplus_start.h — starting GDI+ the way every user of it here
// does: version 1, no debug callback, background thread and external codecs
// not suppressed.
#pragma once

#include "platform/win32_api.h"

namespace orvalume::graphics {

// When `token` is 0, starts GDI+ and stores the new token; a failed start
// leaves it 0.
void start_gdiplus(ULONG_PTR& token);

}  // namespace orvalume::graphics
