#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/profile_store.hpp"

namespace platform {

/// The process's profile store, reached from anywhere in the game. Until a store is installed a
/// memory store stands in, so early reads and writes work (and are not saved).
class PlayerPrefs {
 public:
  /// Makes `store` the process's profile store; an empty pointer installs a memory store.
  static void Install(std::unique_ptr<ProfileStore> store);
  /// Installs a fresh, empty memory store and returns it.
  static ProfileStore& InstallMemoryStore();
  /// The store in use.
  static ProfileStore& Current();

  /// Whether `key` holds a value of any kind.
  static bool HasKey(std::string_view key) { return Current().HasKey(key); }
  /// The integer under `key`, or `fallback`.
  static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) {
    return Current().GetInt(key, fallback);
  }
  /// The float under `key`, or `fallback`.
  static float GetFloat(std::string_view key, float fallback = 0.f) { return Current().GetFloat(key, fallback); }
  /// The string under `key`, or `fallback`.
  static std::string GetString(std::string_view key, std::string_view fallback = "") {
    return Current().GetString(key, fallback);
  }
  /// Stores an integer under `key`.
  static void SetInt(std::string_view key, std::int32_t value) { Current().SetInt(key, value); }
  /// Stores a float under `key`.
  static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
  /// Stores a string under `key`.
  static void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
  /// Deletes `key`.
  static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
  /// Deletes every key.
  static void DeleteAll() { Current().DeleteAll(); }
  /// Folds the write journal into the profile file (at scene loads and at exit).
  static void Checkpoint() { Current().Checkpoint(); }
};

}  // namespace platform
