#pragma once

#include <optional>
#include <vector>

#include "platform/math/vector.hpp"

namespace content {

/// The road of tile N: a two-lane road along x from the tile's west border to its east border,
/// swinging gently in z and rising and falling a little between its level parts. It is level,
/// straight and at (z, height) = (1000, 100) in tile-local space near both borders (so
/// neighbouring tiles meet) and through the city in the middle of the tile.
/// Everything follows from N alone.
class TileRoad {
 public:
  /// Distance between the two lane centres; each lane centre is half of it from the centre line.
  static constexpr float kLaneSpacing = 4.0f;
  /// Half the width of the paved surface, up to the kerbs.
  static constexpr float kHalfWidth = 4.5f;
  /// Half the width over the kerbs.
  static constexpr float kKerbHalfWidth = 5.0f;
  /// Tile-local x where the city's level stretch begins and ends.
  static constexpr float kCityStart = 850.0f;
  static constexpr float kCityEnd = 1150.0f;
  /// How far past each border the visible road and land reach (beyond the sensors).
  static constexpr float kOverhang = 200.0f;

  /// The road of tile `tileNumber` (any integer; 1 to 8 are the game's tiles).
  explicit TileRoad(int tileNumber);

  int tileNumber() const { return tile_; }
  /// World x of the tile's west border: (N − 1) × 2000.
  float startX() const { return start_x_; }

  /// World point of the road surface on the centre line at tile-local x (level and straight
  /// beyond the borders).
  platform::Vec3 CentreAt(float localX) const;
  /// Level unit direction of travel towards +x at tile-local x.
  platform::Vec3 DirectionAt(float localX) const;
  /// Level unit vector to the left of a driver going towards +x at tile-local x.
  platform::Vec3 LeftAt(float localX) const;
  /// Lateral distance of world (x, z) from the centre line (positive on the left of +x).
  float SignedOffset(float worldX, float worldZ) const;

  /// World points on the centre line from the west border to the east border, every `step`
  /// units of x (both borders included).
  std::vector<platform::Vec3> CentreLine(float step = 5.0f) const;
  /// The line `leftOffset` to the left of the centre line (of a driver going towards +x), west
  /// to east: +2 is the lane of eastbound traffic when keeping left, −2 that of westbound.
  std::vector<platform::Vec3> LaneLine(float leftOffset, float step = 5.0f) const;

 private:
  float SwingAt(float localX) const;
  float SwingSlopeAt(float localX) const;
  float RiseAt(float localX) const;

  int tile_;
  float start_x_;
  float swing_[2];
  float rise_[2];
};

/// The road centre line of tile N in world space, west to east, a point every 5 units of x.
std::vector<platform::Vec3> RoadCentreLine(int tileNumber);

/// The point of the road's centre line (on its surface) at world x, in whichever of the eight
/// tiles covers that x; nothing before the first tile or past the last (a border x belongs to
/// the tile west of it, where both tiles' roads meet anyway).
std::optional<platform::Vec3> RoadCentreAt(float worldX);

}  // namespace content
