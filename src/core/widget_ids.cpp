/*
 * Hands out process-wide ids from one atomic counter; generate_id prefixes that counter's values
 * with "ov-".
 */
#include "core/widget_ids.h"

namespace orvalume::core {

std::atomic<std::uint64_t> widget_id_counter{1};

std::uint64_t next_id() { return widget_id_counter.fetch_add(1, std::memory_order_seq_cst); }

std::string generate_id() { return "ov-" + std::to_string(next_id()); }

}  // namespace orvalume::core
