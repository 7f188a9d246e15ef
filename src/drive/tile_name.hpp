#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// Names of the terrain tiles: the scene "Terrain N" and its data object "Terrain N Data".
class TileName {
 public:
  /// Width of one tile along x, in world units.
  static constexpr double kTileLength = 2000.0;

  /// "Terrain " + n in plain decimal.
  static std::string Of(long long n);
  /// The tile data object's name for a tile scene name: scene + " Data".
  static std::string DataObject(std::string_view sceneName);
  /// N of a scene named "Terrain N" (optional sign, decimal digits); nothing for other names.
  static std::optional<int> Number(std::string_view sceneName);
  /// The first tile's number for a spawn point at x: ceil(x / 2000), x widened to double.
  static double FirstTile(float x);
  /// The tile name for a tile number kept as a double, in its shortest form without fraction digits.
  static std::string OfNumber(double n);
};

}  // namespace game
