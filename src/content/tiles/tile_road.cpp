/*
 * Computes one tile's road from its number. The constructor seeds a random generator with that
 * number and draws a sideways swing and a rise for each of two bends. The position, direction and
 * offset queries evaluate those four amplitudes through one smooth bump curve, so no points are
 * stored. Lane lines sample the same queries, and the world-space lookup picks a tile's road and
 * asks it for its centre.
 */
#include "content/tiles/tile_road.hpp"

#include <algorithm>
#include <cmath>

#include "content/tiles/tile_skeleton.hpp"
#include "drive/tile_name.hpp"
#include "platform/math/random.hpp"
#include "platform/math/scalar.hpp"

namespace content {
namespace {

constexpr float kTileLength = static_cast<float>(game::TileName::kTileLength);
// The two curved stretches, between the level ends and the level city.
constexpr float kBendStart[2] = {250.0f, TileRoad::kCityEnd};
constexpr float kBendEnd[2] = {TileRoad::kCityStart, 1750.0f};

// sin²(π u) over a bend: 0 with zero slope at both ends, 1 in the middle.
float Bump(float localX, int bend) {
  const float length = kBendEnd[bend] - kBendStart[bend];
  const float u = (localX - kBendStart[bend]) / length;
  // Sine squared repeats past its first hump, so without this cut-off the bends would carry on
  // through the city and the borders.
  if (u <= 0.0f || u >= 1.0f) return 0.0f;
  const float s = std::sin(platform::math::kPi * u);
  return s * s;
}

// Derivative of Bump with respect to localX; the two must change together or directions and lane
// offsets stop matching the centre line.
float BumpSlope(float localX, int bend) {
  const float length = kBendEnd[bend] - kBendStart[bend];
  const float u = (localX - kBendStart[bend]) / length;
  if (u <= 0.0f || u >= 1.0f) return 0.0f;
  return platform::math::kPi / length * std::sin(2.0f * platform::math::kPi * u);
}

}  // namespace

TileRoad::TileRoad(int tileNumber) : tile_(tileNumber), start_x_(static_cast<float>(tileNumber - 1) * kTileLength) {
  // Multiplying in 64 bits avoids int overflow, and a negative product wraps to a well-defined
  // unsigned seed.
  platform::Random random(0x51A7u + static_cast<std::uint64_t>(static_cast<std::int64_t>(tileNumber) * 7919));
  for (int bend = 0; bend < 2; ++bend) {
    // The order of the draws is part of the road's shape: adding or swapping one changes the
    // tiles' roads.
    const float sign = random.Value() < 0.5f ? -1.0f : 1.0f;
    swing_[bend] = sign * random.Range(28.0f, 62.0f);
    rise_[bend] = random.Range(-5.0f, 7.0f);
  }
}

float TileRoad::SwingAt(float localX) const { return swing_[0] * Bump(localX, 0) + swing_[1] * Bump(localX, 1); }

float TileRoad::SwingSlopeAt(float localX) const {
  return swing_[0] * BumpSlope(localX, 0) + swing_[1] * BumpSlope(localX, 1);
}

float TileRoad::RiseAt(float localX) const { return rise_[0] * Bump(localX, 0) + rise_[1] * Bump(localX, 1); }

platform::Vec3 TileRoad::CentreAt(float localX) const {
  return platform::Vec3(start_x_ + localX, kRoadHeight + RiseAt(localX), kRoadZ + SwingAt(localX));
}

platform::Vec3 TileRoad::DirectionAt(float localX) const {
  const float slope = SwingSlopeAt(localX);
  const float length = std::sqrt(1.0f + slope * slope);
  return platform::Vec3(1.0f / length, 0.0f, slope / length);
}

platform::Vec3 TileRoad::LeftAt(float localX) const {
  const platform::Vec3 d = DirectionAt(localX);
  return platform::Vec3(-d.z, 0.0f, d.x);
}

float TileRoad::SignedOffset(float worldX, float worldZ) const {
  const float localX = worldX - start_x_;
  // DirectionAt(localX).x is the cosine of the heading, which turns the gap along z into a
  // distance square to the road, treating it as locally straight.
  return (worldZ - (kRoadZ + SwingAt(localX))) * DirectionAt(localX).x;
}

std::vector<platform::Vec3> TileRoad::LaneLine(float leftOffset, float step) const {
  // Written as a negation so that NaN also falls back to 5.
  if (!(step > 0.0f)) step = 5.0f;
  const int count = static_cast<int>(std::ceil(kTileLength / step));
  std::vector<platform::Vec3> points;
  points.reserve(static_cast<std::size_t>(count) + 1);
  for (int i = 0; i <= count; ++i) {
    // The clamp puts the last point on the border when step does not divide the length: a step of
    // 300 gives 0 to 1800, then 2000.
    const float x = std::min(kTileLength, static_cast<float>(i) * step);
    points.push_back(CentreAt(x) + LeftAt(x) * leftOffset);
  }
  return points;
}

std::vector<platform::Vec3> TileRoad::CentreLine(float step) const { return LaneLine(0.0f, step); }

std::vector<platform::Vec3> RoadCentreLine(int tileNumber) { return TileRoad(tileNumber).CentreLine(); }

std::optional<platform::Vec3> RoadCentreAt(float worldX) {
  static const TileRoad kRoads[8] = {TileRoad(1), TileRoad(2), TileRoad(3), TileRoad(4),
                                     TileRoad(5), TileRoad(6), TileRoad(7), TileRoad(8)};
  if (!(worldX >= 0.0f && worldX <= 8.0f * kTileLength)) return std::nullopt;
  // World x 2000 gives 1 - 1 = 0, the western tile; x 0 gives -1, which the clamp lifts to 0.
  const int index = std::clamp(static_cast<int>(std::ceil(worldX / kTileLength)) - 1, 0, 7);
  return kRoads[index].CentreAt(worldX - kRoads[index].startX());
}

}  // namespace content
