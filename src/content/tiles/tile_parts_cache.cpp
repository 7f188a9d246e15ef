/*
 * Keeps the parts of recently visited tiles in a short list ordered by visit, found by a linear
 * search and trimmed from the back.
 */
#include "content/tiles/tile_parts_cache.hpp"

#include <algorithm>

namespace content {

TilePartsCache& TilePartsCache::Of(platform::Engine& engine) {
  if (TilePartsCache* cache = engine.assets().Peek<TilePartsCache>("Tile/Parts")) return *cache;
  return *engine.assets().GetOrCreate<TilePartsCache>("Tile/Parts", [] { return std::make_shared<TilePartsCache>(); });
}

// With tiles 4, 2 kept, visiting 2 gives 2, 4; visiting 6 after that gives 6, 2 and lets 4 go.
std::shared_ptr<platform::AssetCache> TilePartsCache::Visit(int tileNumber) {
  const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.tile == tileNumber; });
  Kept visit{tileNumber, nullptr};
  if (found != kept_.end()) {
    // The entry is moved out before the erase, which makes `found` invalid.
    visit = std::move(*found);
    kept_.erase(found);
  } else {
    visit.parts = std::make_shared<platform::AssetCache>();
  }
  kept_.push_front(std::move(visit));
  // A build still running holds its own share, so letting go here never pulls parts from under it.
  while (kept_.size() > kKeptTiles) kept_.pop_back();
  return kept_.front().parts;
}

std::vector<int> TilePartsCache::keptTiles() const {
  std::vector<int> tiles;
  for (const Kept& k : kept_) tiles.push_back(k.tile);
  return tiles;
}

}  // namespace content
