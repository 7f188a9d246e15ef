#pragma once

#include <cstddef>
#include <vector>

namespace platform {

/// An unordered list of live items with constant-time removal: each item keeps its own
/// slot number (`T::registry_slot_`, -1 when not listed).
template <typename T>
class Registry {
 public:
  /// Lists an item (once).
  void Add(T* item) {
    if (item->registry_slot_ >= 0) return;
    item->registry_slot_ = static_cast<int>(items_.size());
    items_.push_back(item);
  }
  /// Unlists an item; the last one takes its slot.
  void Remove(T* item) {
    const int slot = item->registry_slot_;
    if (slot < 0 || static_cast<std::size_t>(slot) >= items_.size() || items_[slot] != item) return;
    items_[slot] = items_.back();
    items_[slot]->registry_slot_ = slot;
    items_.pop_back();
    item->registry_slot_ = -1;
  }
  const std::vector<T*>& items() const { return items_; }
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
};

}  // namespace platform
