#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

/// A profile value: a 32-bit integer, a float or a string. The store only ever writes those three;
/// a whole number beyond 32 bits can only come from a file another program wrote, and is kept so
/// that readers can say what they found instead of reading a truncated number.
using ProfileValue = std::variant<std::int32_t, float, std::string, std::int64_t>;

/// One key with its value, as a backend hands it over when a store opens.
struct ProfileEntry {
  std::string key;
  ProfileValue value;
};

/// Where a ProfileStore keeps its values. Each call returns once the change is stored; a backend
/// logs its own failures and reports them as false.
class ProfileBackend {
 public:
  virtual ~ProfileBackend() = default;

  /// Every stored key with its value, in no particular order.
  virtual std::vector<ProfileEntry> LoadAll() = 0;
  /// Stores `value` under `key`, replacing what the key held; false if it was not stored.
  virtual bool Put(std::string_view key, const ProfileValue& value) = 0;
  /// Deletes `key` (an absent key is fine); false if it could not be deleted.
  virtual bool Remove(std::string_view key) = 0;
  /// Deletes every key; false if they could not be deleted.
  virtual bool RemoveAll() = 0;
  /// Folds journalled writes into the main storage; false if that failed.
  virtual bool Checkpoint() = 0;
  /// Whether stored values outlive the process.
  virtual bool IsPersistent() const = 0;
};

}  // namespace platform
