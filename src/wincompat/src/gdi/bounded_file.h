// gdi/bounded_file.h — how this layer reads the picture and font files it is
// given: regular files only, of at most kMaxFileBytes. A FIFO, a device or a
// directory is refused unread, because reading it could block for ever or
// never end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wincompat::gdi {

inline constexpr std::uint64_t kMaxFileBytes = std::uint64_t{256} << 20;  // 256 MiB

// Whether `utf8_path` names (through symbolic links) a regular file of at
// most kMaxFileBytes.
bool is_bounded_regular_file(const std::string& utf8_path);

// The bytes of such a file; nullopt when it is none, or cannot be read whole.
std::optional<std::vector<std::uint8_t>> read_bounded_file(const std::string& utf8_path);

}  // namespace wincompat::gdi
