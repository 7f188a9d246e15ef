/*
 * Backs a profile store with an ordered map that takes writes and deletes at once, so the store
 * can mark a slot saved right after Put.
 */
#include "platform/prefs/memory_profile_backend.hpp"

namespace platform {

std::vector<ProfileEntry> MemoryProfileBackend::LoadAll() {
  std::vector<ProfileEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back({key, value});
  return entries;
}

bool MemoryProfileBackend::Put(std::string_view key, const ProfileValue& value) {
  // The transparent comparator looks up the view directly; a std::string is built only for a new
  // key.
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
  return true;
}

bool MemoryProfileBackend::Remove(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  return true;
}

bool MemoryProfileBackend::RemoveAll() {
  values_.clear();
  return true;
}

bool MemoryProfileBackend::Checkpoint() { return true; }

bool MemoryProfileBackend::IsPersistent() const { return false; }

ProfileAccess MemoryProfileBackend::Access() const {
  // ProfileStore keeps writing here under either answer.
  return stands_in_ ? ProfileAccess::MemoryOnly : ProfileAccess::ReadWrite;
}

}  // namespace platform
