#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/log/log.hpp"
#include "platform/math/vector.hpp"

namespace platform {

inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(const Quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

/// Guards the inputs of one component against NaN and infinity: a rejected write is
/// logged once per field until a finite value is written to that field again.
class FiniteGuard {
 public:
  /// True when `value` is finite; otherwise logs one warning (per field, until it recovers).
  template <typename T>
  bool Accept(const T& value, int field, std::string_view what, std::string_view owner) {
    const std::uint64_t bit = std::uint64_t{1} << (field & 63);
    if (IsFinite(value)) {
      warned_ &= ~bit;
      return true;
    }
    if (!(warned_ & bit)) {
      warned_ |= bit;
      Log::Warning("Rejected a non-finite {} for '{}'; keeping the previous value", what, owner);
    }
    return false;
  }

 private:
  std::uint64_t warned_ = 0;
};

}  // namespace platform
