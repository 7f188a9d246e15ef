/*
 * Hands out component memory from free lists kept per size class, carving new blocks when a list
 * is empty. Requests above the largest class, and all requests in sanitizer builds, go to the
 * global heap instead. The pools are shared without a lock, so calls from different threads must
 * not overlap.
 */
#include "platform/engine/component_allocator.hpp"

#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace platform {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kBlockBytes = 256 * 1024;

// The link is stored in the freed memory itself, so free lists need no storage of their own.
struct FreeNode {
  FreeNode* next;
};

struct SizeClass {
  FreeNode* free = nullptr;
  std::byte* cursor = nullptr;
  std::byte* end = nullptr;
};

struct Pools {
  std::array<SizeClass, kLargest / kGranule + 1> classes;
  std::vector<std::unique_ptr<std::byte[]>> blocks;
};

Pools& State() {
  // Never torn down: a component freed during static destruction still finds its pool.
  static Pools& pools = *new Pools;
  return pools;
}

// Rounds up to whole granules: 40 bytes gives class 3, which is 48 bytes, and 1024 gives class 64,
// the last index.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* ComponentAllocator::Allocate(std::size_t size) {
  if (!kPooled || size > kLargest) return ::operator new(size);
  Pools& pools = State();
  const std::size_t index = ClassOf(size);
  SizeClass& sc = pools.classes[index];
  if (sc.free) {
    FreeNode* node = sc.free;
    sc.free = node->next;
    return node;
  }
  const std::size_t bytes = index * kGranule;
  // A block tail too short for one more item is dropped when the next block starts.
  if (sc.cursor == nullptr || sc.cursor + bytes > sc.end) {
    pools.blocks.push_back(std::make_unique<std::byte[]>(kBlockBytes));
    sc.cursor = pools.blocks.back().get();
    sc.end = sc.cursor + kBlockBytes;
  }
  void* memory = sc.cursor;
  sc.cursor += bytes;
  return memory;
}

void ComponentAllocator::Free(void* memory, std::size_t size) noexcept {
  if (!memory) return;
  if (!kPooled || size > kLargest) {
    ::operator delete(memory);
    return;
  }
  // The size must be the one passed to Allocate, since it alone selects the list.
  SizeClass& sc = State().classes[ClassOf(size)];
  auto* node = static_cast<FreeNode*>(memory);
  node->next = sc.free;
  sc.free = node;
}

}  // namespace platform
