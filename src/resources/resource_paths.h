// resources/resource_paths.h — the process-wide list of resource search paths
// and the resolution of a short file name against it.
//
// The list and its mutex have static storage duration: they exist, empty,
// from load time and are shared by every App and thread. Entries are kept as
// given (empty, relative, missing and duplicate entries included); only text
// that is not valid UTF-8 is refused.
#pragma once

#include <string>
#include <vector>

namespace orvalume::resources {

// Throws the conversion error of resolve_resource, and adds nothing, for
// text that is not valid UTF-8.
void add_resource_path(const std::string& path);
void clear_resource_paths();
std::vector<std::string> resource_paths();

// The file that `path` names: "" for "", `path` itself when it names an
// existing regular file, else the first base (in list order) joined with
// `path` that names one, else `path` unchanged. A name holding a NUL names
// no file, so it comes back unchanged. Throws
// std::filesystem::filesystem_error "Cannot convert character sequence"
// (illegal byte sequence) for text that is not valid UTF-8.
std::string resolve_resource(const std::string& path);

}  // namespace orvalume::resources
