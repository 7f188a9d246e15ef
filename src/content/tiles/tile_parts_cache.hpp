#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "platform/engine/asset_cache.hpp"
#include "platform/engine/engine.hpp"

namespace content {

/// What the tile builder generates for a tile (its land, road and rail pieces, trees and town,
/// with their meshes and collider triangles), kept for the tiles of the last two visits: the
/// tile being driven and the one just left, so that turning back does not build it again. The
/// parts of an older tile are let go, and go from memory once the objects of its scene that
/// showed them are gone; a later visit builds them again, the same as before. Only one tile is
/// in at a time, so keeping every tile ever visited would hold the whole road in memory.
class TilePartsCache {
 public:
  /// How many tiles' parts are kept at most.
  static constexpr std::size_t kKeptTiles = 2;

  /// The cache of that engine (made on first use; kept in its asset cache).
  static TilePartsCache& Of(platform::Engine& engine);

  /// The parts of tile `tileNumber`: those kept from an earlier visit, or an empty set to fill.
  /// That tile becomes the most recent visit; the oldest kept beyond the bound is let go.
  std::shared_ptr<platform::AssetCache> Visit(int tileNumber);

  /// The tiles whose parts are kept, the most recent visit first.
  std::vector<int> keptTiles() const;

 private:
  struct Kept {
    int tile;
    std::shared_ptr<platform::AssetCache> parts;
  };
  std::deque<Kept> kept_;  // the most recent visit first
};

}  // namespace content
