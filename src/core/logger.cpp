/*
 * Writes tagged lines to standard output; the three level helpers pass only their level name to
 * log.
 */
#include "core/logger.h"

#include <cstdio>

namespace orvalume::core {

void log(const char* level, const std::string& message) {
    std::fputs("[Orvalume][", stdout);
    std::fputs(level, stdout);
    std::fputs("] ", stdout);
    // Written by length rather than as a C string, so a message holding a null byte still prints
    // in full.
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void log_info(const std::string& message) { log("INFO", message); }
void log_warn(const std::string& message) { log("WARN", message); }
void log_error(const std::string& message) { log("ERROR", message); }

}  // namespace orvalume::core
