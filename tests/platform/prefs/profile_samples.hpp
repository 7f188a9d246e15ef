#pragma once

#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/prefs/memory_profile_backend.hpp"
#include "platform/prefs/profile_backend.hpp"
#include "platform/prefs/sqlite_profile_backend.hpp"

/// Values at the edges of each kind, under keys that are awkward in their own ways.
inline std::vector<platform::ProfileEntry> ProfileSamples() {
  using Limits = std::numeric_limits<float>;
  return {
      {"Currency", std::int32_t{5000}},
      {"IntMin", std::numeric_limits<std::int32_t>::min()},
      {"IntMax", std::numeric_limits<std::int32_t>::max()},
      {"CamberFL3", -7.25f},
      {"NegativeZero", -0.0f},
      {"Infinity", Limits::infinity()},
      {"Smallest", Limits::denorm_min()},
      {"NotANumber", Limits::quiet_NaN()},
      {"Origin", std::string("Satu")},
      {"EmptyString", std::string()},
      {"Kota7", std::string("Kota Tujuh \xC3\xBC \xE2\x80\x94 'quoted' \"too\"")},
      {"WithNul", std::string("a\0b", 3)},
      {"LongString", std::string(100000, 'x')},
      {"", std::string("empty key")},
      {"currency", std::int32_t{-1}},
      {std::string("key\0nul", 7), 1.0f},
  };
}

/// Same kind and the same bits (so NaN matches NaN and -0 does not match 0).
inline bool Identical(const platform::ProfileValue& a, const platform::ProfileValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

/// The two backends, each made fresh in a scratch folder, for typed tests.
struct MemoryBackendKind {
  static std::unique_ptr<platform::ProfileBackend> Make(const std::filesystem::path&) {
    return std::make_unique<platform::MemoryProfileBackend>();
  }
};
struct SqliteBackendKind {
  static std::unique_ptr<platform::ProfileBackend> Make(const std::filesystem::path& folder) {
    return platform::SqliteProfileBackend::Open(folder / "profile.db");
  }
};
struct BackendKindName {
  template <typename Kind>
  static std::string GetName(int) {
    return std::is_same_v<Kind, MemoryBackendKind> ? "Memory" : "Sqlite";
  }
};
