// core/widget_ids.h — default widget ids: "ov-" and a process-wide counter.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace orvalume::core {

// Starts at 1; never reset or decremented. Shared by every App and thread.
extern std::atomic<std::uint64_t> widget_id_counter;

// "ov-" followed by the counter's value, which one atomic fetch-and-add
// also advances: two calls never yield the same id.
std::string generate_id();
// The counter's value, advanced in the same way.
std::uint64_t next_id();

}  // namespace orvalume::core
