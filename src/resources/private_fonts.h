// resources/private_fonts.h — font files loaded as fonts private to this
// process, with the system-wide font-change broadcast after each change.
#pragma once

#include <functional>
#include <string>

namespace orvalume::resources {

// The broadcast waits until every top-level window has handled
// WM_FONTCHANGE (a thread that does not answer for a second is given up on),
// the calling program's own UI thread included. A caller that
// holds a lock that UI thread may need (the Python bindings and the
// interpreter lock) passes a wrapper: it is handed the function that sends
// the broadcast and must call it exactly once, releasing the lock around it.
// An empty wrapper sends the broadcast directly.
using BroadcastWrapper = std::function<void(void (*send_broadcast)())>;

// Resolves `path` (resolve_resource) and adds the file's fonts for this
// process only; true when at least one font was added, after which the
// broadcast is sent. A missing file, one without fonts or a name holding a
// NUL gives false and sends nothing. Throws as resolve_resource does for invalid UTF-8.
bool load_font(const std::string& path, const BroadcastWrapper& wrap_broadcast = {});

// Removes the fonts that load_font added from the file; true when the
// removal succeeded, after which the broadcast is sent.
bool unload_font(const std::string& path, const BroadcastWrapper& wrap_broadcast = {});

}  // namespace orvalume::resources
