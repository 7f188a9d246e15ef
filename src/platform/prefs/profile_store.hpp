#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/prefs/profile_backend.hpp"

namespace platform {

/// The player's profile: case-sensitive string keys, each holding one 32-bit integer, float or
/// string. Reads come from an in-memory copy. A write that changes a value reaches the backend
/// before the call returns; rewriting the value a key already holds does nothing. Writing another
/// kind replaces the value; reading a key as a kind it does not hold gives the reader's default.
/// So does reading a whole number beyond 32 bits or a float that is not finite (NaN, infinity).
/// Such a read logs one warning per key: reading the key again, with any reader, stays quiet
/// until the key is written or deleted.
/// A write the backend could not store (logged there) still holds for this run, and every change
/// and checkpoint after it tries again to store all such writes, so they reach the file once the
/// disk takes them again. Saving() tells whether anything is held back.
class ProfileStore {
 public:
  /// A store over `backend`, holding everything the backend has stored (no backend: a memory one).
  explicit ProfileStore(std::unique_ptr<ProfileBackend> backend);
  ~ProfileStore();
  ProfileStore(const ProfileStore&) = delete;
  ProfileStore& operator=(const ProfileStore&) = delete;

  /// Whether `key` holds a value of any kind.
  bool HasKey(std::string_view key) const;
  /// The integer under `key`; `fallback` if the key is absent, holds another kind or a whole
  /// number beyond 32 bits.
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  /// The float under `key`; `fallback` if the key is absent, holds another kind or NaN/infinity.
  float GetFloat(std::string_view key, float fallback = 0.f) const;
  /// A copy of the string under `key`; `fallback` if the key is absent or holds another kind.
  std::string GetString(std::string_view key, std::string_view fallback = "") const;

  /// Stores an integer under `key`.
  void SetInt(std::string_view key, std::int32_t value);
  /// Stores a float under `key`; a value counts as unchanged only if its bits are (so -0 replaces 0).
  void SetFloat(std::string_view key, float value);
  /// Stores a string under `key`.
  void SetString(std::string_view key, std::string_view value);

  /// Deletes `key`; nothing happens if it is absent. If the backend cannot delete it, the key
  /// keeps its value, as it will at the next launch.
  void DeleteKey(std::string_view key);
  /// Deletes every key; if the backend cannot, every key keeps its value.
  void DeleteAll();
  /// Stores what earlier writes could not, then folds the write journal into the profile file;
  /// the game calls it at scene loads and at exit.
  void Checkpoint();

  /// Whether changes are being saved. ReadWrite: every change so far is stored. ReadOnly: some
  /// are held for this run only until the disk takes them (it is read-only or full). InUse:
  /// another copy of the game has the profile, and this one saves nothing. MemoryOnly: the
  /// profile file could not be opened at all.
  ProfileAccess Saving() const;

  /// Number of keys held.
  std::size_t Size() const;
  /// Every key with its value, in key order (the same for the same contents, whatever came first).
  std::vector<std::pair<std::string, ProfileValue>> Entries() const;
  /// Whether the values outlive the process (false on a memory backend).
  bool IsPersistent() const;

 private:
  struct Slot {
    ProfileValue value;
    bool saved = false;  // the backend holds exactly `value`
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };

  template <typename T>
  void Write(std::string_view key, const T& value);
  const ProfileValue* Find(std::string_view key) const;
  // Logs, once per key until it is written or deleted, that `key` holds `value`, which is not
  // what a reader of `wanted` can use, and that `instead` is read.
  void WarnUnreadable(std::string_view key, const ProfileValue& value, std::string_view wanted,
                      std::string_view instead) const;
  bool Reachable();
  bool StorePending();

  std::unique_ptr<ProfileBackend> backend_;
  std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>> values_;
  std::size_t unsaved_ = 0;     // slots the backend does not hold
  bool delete_failed_ = false;  // the latest delete was refused, and nothing was stored since
  bool behind_ = false;         // an attempt to store the unsaved slots failed
  // Keys whose unreadable value was already reported (the menu reads "Currency" every frame).
  mutable std::unordered_set<std::string, KeyHash, std::equal_to<>> warned_;
};

/// Opens the profile file `file` in an existing folder (none is created). A damaged file is moved
/// aside and a fresh profile started; if the location cannot hold a database the run uses a memory
/// store. Both logged.
std::unique_ptr<ProfileStore> OpenProfileStore(const std::filesystem::path& file);

/// "$XDG_DATA_HOME/bussim/profile.db" when XDG_DATA_HOME is an absolute path, otherwise
/// "$HOME/.local/share/bussim/profile.db" (relative to the working folder if HOME is unset).
std::filesystem::path DefaultProfilePath();

/// Creates the folder of DefaultProfilePath() if missing (the only profile folder the game makes);
/// false, logged, if it cannot.
bool CreateDefaultProfileFolder();

}  // namespace platform
