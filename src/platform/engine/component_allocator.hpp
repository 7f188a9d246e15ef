#pragma once

#include <cstddef>

namespace platform {

/// Memory for components: components of the same size are carved one after
/// another from large blocks, so a pass over one kind of behaviour walks memory
/// in order instead of hopping across the heap. Freed memory is reused for the
/// next component of that size. Sanitizer builds use the ordinary heap so that
/// use-after-free stays detectable.
class ComponentAllocator {
 public:
  /// Memory for one component of `size` bytes.
  static void* Allocate(std::size_t size);
  /// Gives back memory from Allocate of the same size.
  static void Free(void* memory, std::size_t size) noexcept;
};

}  // namespace platform
