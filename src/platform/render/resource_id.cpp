/*
 * Draws process-wide numbers, starting at 1, from a single atomic counter.
 */
#include "platform/render/resource_id.hpp"

#include <atomic>

namespace platform {

std::uint64_t NextResourceId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace platform
