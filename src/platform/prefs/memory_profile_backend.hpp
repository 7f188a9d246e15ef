#pragma once

#include <map>
#include <string>

#include "platform/prefs/profile_backend.hpp"

namespace platform {

/// Keeps the profile in memory for the life of the backend: for tests, and for runs whose profile
/// location cannot be written.
class MemoryProfileBackend final : public ProfileBackend {
 public:
  /// `standsInForAFile`: it replaces a profile file that could not be opened, so changes are not
  /// saved, and Access() says so.
  explicit MemoryProfileBackend(bool standsInForAFile = false) : stands_in_(standsInForAFile) {}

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
  /// ReadWrite, or MemoryOnly when it stands in for a file.
  ProfileAccess Access() const override;

 private:
  bool stands_in_;
  std::map<std::string, ProfileValue, std::less<>> values_;
};

}  // namespace platform
