#pragma once

#include <map>
#include <string>

#include "platform/prefs/profile_backend.hpp"

namespace platform {

/// Keeps the profile in memory for the life of the backend: for tests, and for runs whose profile
/// location cannot be written.
class MemoryProfileBackend final : public ProfileBackend {
 public:
  /// Every key held, in key order.
  std::vector<ProfileEntry> LoadAll() override;
  /// Stores `value` under `key`; never fails.
  bool Put(std::string_view key, const ProfileValue& value) override;
  /// Deletes `key`; never fails.
  bool Remove(std::string_view key) override;
  /// Deletes every key; never fails.
  bool RemoveAll() override;
  /// Nothing to fold; always true.
  bool Checkpoint() override;
  /// False: the values end with the process.
  bool IsPersistent() const override;

 private:
  std::map<std::string, ProfileValue, std::less<>> values_;
};

}  // namespace platform
