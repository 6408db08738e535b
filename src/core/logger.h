// core/logger.h — one-line diagnostics on standard output. The engine
// itself does not log; these are for debugging sessions.
#pragma once

#include <string>

namespace orvalume::core {

// Writes "[Orvalume][<level>] <message>\n" and flushes. Takes no lock, so
// lines from several threads may interleave.
void log(const char* level, const std::string& message);
void log_info(const std::string& message);
void log_warn(const std::string& message);
void log_error(const std::string& message);

}  // namespace orvalume::core
