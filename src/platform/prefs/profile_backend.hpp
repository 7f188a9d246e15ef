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

/// What a backend can do with changes now.
enum class ProfileAccess {
  ReadWrite,   // changes are stored
  MemoryOnly,  // changes are kept, for this run only: the profile file could not be opened
  ReadOnly,    // the storage cannot take changes for now (a read-only or full disk); may come back
  InUse,       // another copy of the game writes this profile: this one never writes it
};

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
  /// What the backend can do with changes now; writes are only tried while it is ReadWrite.
  virtual ProfileAccess Access() const { return ProfileAccess::ReadWrite; }
  /// From ReadOnly, tries again to reach storage that takes changes (a disk remounted writable or
  /// with room again); returns the access after the attempt.
  virtual ProfileAccess TryReadWrite() { return Access(); }
};

}  // namespace platform
