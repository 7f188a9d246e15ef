#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/tiles/tile_road.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/render/material.hpp"

namespace content {

/// Where a tile's dirt lay-by lies, in tile-local x and distances from the road's centre line
/// on the left of eastbound traffic (assets/tiles/verge.json).
struct TileVergeLayout {
  float fromX = 1085.0f;
  float toX = 1140.0f;
  /// Inner edge (where it meets the road's shoulder) and outer edge, in metres from the centre line.
  float nearOffset = 6.4f;
  float farOffset = 13.5f;
  /// Tile-local x of the winch posts at the outer edge.
  std::vector<float> posts{1092.0f, 1133.0f};

  /// The layout in a file; nothing (and a warning) when it cannot be read or makes no sense.
  static std::optional<TileVergeLayout> Load(const std::filesystem::path& file);
  /// The same, from the text of such a file (`file` names it in the log).
  static std::optional<TileVergeLayout> Parse(std::string_view text, const std::string& file);
  /// The layout of the assets folder, or the one above.
  static const TileVergeLayout& Current();
};

/// Sample spacing of the verge's ground, in metres: fine enough for a tyre-wide rut.
inline constexpr float kVergeCell = 0.2f;
/// How far the verge's dirt lies under the road surface.
inline constexpr float kVergeBelowRoad = 0.05f;

/// Adds the dirt lay-by "Verge" to a tile under `root` (at the tile's west border): deformable
/// ground (a height field with a TerrainDeformer whose ruts the mesh follows), its outer and end
/// edges sloping down to the land, and winch posts tagged "Spion" drawn with `posts` (a material
/// that shows the mesh's own colours).
platform::GameObject* BuildTileVerge(platform::Engine& engine, platform::GameObject& root, const TileRoad& road,
                                     std::shared_ptr<platform::Material> posts,
                                     const TileVergeLayout& layout = TileVergeLayout::Current());

}  // namespace content
