/*
 * Works out the physical memory from page count and page size and shows it on a label.
 */
#include "drive/memori_manager.hpp"

#include <unistd.h>

#include <string>

namespace game {

long long MemoriManager::SystemMemoryMegabytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return 0;
  // Widened before multiplying: 1,048,576 pages of 4,096 bytes give 4096, though the byte count
  // exceeds a 32-bit long.
  return static_cast<long long>(pages) * page_size / (1024 * 1024);
}

void MemoriManager::Awake() {
  if (memoriText) memoriText->text = std::to_string(SystemMemoryMegabytes());
}

}  // namespace game
