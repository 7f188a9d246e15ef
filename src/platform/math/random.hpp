#pragma once

// Seedable random numbers: a PCG32 generator (64-bit state, 32-bit output). The same seed gives
// the same sequence on every platform: the integer stream is exact, and the float and vector
// results use only + - * / and square roots, so they match wherever floats are IEEE and the
// compiler does not fuse multiply-adds.
//
// The game draws from one process-wide generator, DefaultRandom(), seeded with kDefaultSeed at
// start and reseeded with DefaultRandom().Seed(n). It is not locked: use it from the game thread.

#include <cstdint>

#include "platform/math/vector.hpp"

namespace platform {

class Random {
 public:
  /// Seed of the process-wide generator at start-up.
  static constexpr std::uint64_t kDefaultSeed = 0x5EED;
  /// Stream used when none is given; streams are independent sequences for the same seed.
  static constexpr std::uint64_t kDefaultStream = 721347520444481703ULL;

  /// Generator started from seed on the default stream.
  explicit Random(std::uint64_t seed);
  /// Generator started from seed on the given stream.
  Random(std::uint64_t seed, std::uint64_t stream);

  /// Restarts the sequence from seed, on the default stream.
  void Seed(std::uint64_t seed);
  /// Restarts the sequence from seed, on the given stream.
  void Seed(std::uint64_t seed, std::uint64_t stream);

  /// Next raw 32 random bits.
  std::uint32_t NextUInt32();
  /// Uniform in [0, 1], both ends included (on a grid of 2^24 steps).
  float Value();
  /// Uniform between min and max, both included; if min > max the result lies between them.
  float Range(float min, float max);
  /// Uniform integer in [min, maxExclusive); min itself if min >= maxExclusive.
  int Range(int min, int maxExclusive);
  /// Uniform point inside the unit ball (length <= 1).
  Vec3 InsideUnitSphere();
  /// Uniform point inside the unit disc (length <= 1).
  Vec2 InsideUnitCircle();
  /// Uniform direction: a unit vector.
  Vec3 OnUnitSphere();
  /// Uniform rotation: a unit quaternion.
  Quat Rotation();

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 1;  // always odd
};

}  // namespace platform

namespace platform::math {

/// The process-wide generator the game draws from.
Random& DefaultRandom();

}  // namespace platform::math
