#include "platform/math/random.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;

}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

Random::Random(std::uint64_t seed, std::uint64_t stream) { Seed(seed, stream); }

void Random::Seed(std::uint64_t seed) { Seed(seed, kDefaultStream); }

void Random::Seed(std::uint64_t seed, std::uint64_t stream) {
  increment_ = (stream << 1u) | 1u;
  state_ = 0;
  NextUInt32();
  state_ += seed;
  NextUInt32();
}

std::uint32_t Random::NextUInt32() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + increment_;
  // Output: xor-shift the high bits down, then rotate by the top five bits.
  const auto mixed = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (mixed >> rotation) | (mixed << ((32u - rotation) & 31u));
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
  return static_cast<float>(NextUInt32() >> 8u) / 16777215.0f;
}

float Random::Range(float min, float max) {
  const float value = std::lerp(min, max, Value());
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int maxExclusive) {
  if (min >= maxExclusive) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Draws below 2^32 mod span would make the low results likelier; skip them.
  const std::uint32_t threshold = (0u - span) % span;
  std::uint32_t draw = NextUInt32();
  while (draw < threshold) draw = NextUInt32();
  return static_cast<int>(static_cast<std::int64_t>(min) + draw % span);
}

Vec3 Random::InsideUnitSphere() {
  while (true) {
    const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

Vec2 Random::InsideUnitCircle() {
  while (true) {
    const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

Vec3 Random::OnUnitSphere() {
  // A uniform point in the ball pushed out to the surface; points near the centre are skipped
  // because their direction would carry too much rounding.
  while (true) {
    const Vec3 p = InsideUnitSphere();
    const float sqr = p.x * p.x + p.y * p.y + p.z * p.z;
    if (sqr > 1e-4f) return p / std::sqrt(sqr);
  }
}

Quat Random::Rotation() {
  // A uniform point of the 4D ball pushed out to its surface is a uniform rotation.
  while (true) {
    const float w = Range(-1.0f, 1.0f);
    const float x = Range(-1.0f, 1.0f);
    const float y = Range(-1.0f, 1.0f);
    const float z = Range(-1.0f, 1.0f);
    const float sqr = w * w + x * x + y * y + z * z;
    if (sqr > 1e-4f && sqr <= 1.0f) {
      const float length = std::sqrt(sqr);
      return Quat(w / length, x / length, y / length, z / length);
    }
  }
}

}  // namespace platform

namespace platform::math {

Random& DefaultRandom() {
  static Random generator(Random::kDefaultSeed);
  return generator;
}

}  // namespace platform::math
