#include "content/tiles/tile_scene.hpp"

#include <functional>
#include <string>
#include <vector>

#include "content/stops/stop_sites.hpp"
#include "content/tiles/tile_ambient.hpp"
#include "content/tiles/tile_build_budget.hpp"
#include "content/tiles/tile_city.hpp"
#include "content/tiles/tile_ferry.hpp"
#include "content/tiles/tile_junctions.hpp"
#include "content/tiles/tile_fuel_station.hpp"
#include "content/tiles/tile_look.hpp"
#include "content/tiles/tile_parts_cache.hpp"
#include "content/tiles/tile_railway.hpp"
#include "content/tiles/tile_road.hpp"
#include "content/tiles/tile_road_graph.hpp"
#include "content/tiles/tile_road_mesh.hpp"
#include "content/tiles/tile_signs.hpp"
#include "content/tiles/tile_skeleton.hpp"
#include "content/tiles/tile_street_lamps.hpp"
#include "content/tiles/tile_terrain.hpp"
#include "content/tiles/tile_verge.hpp"
#include "content/traffic/traffic_roads.hpp"
#include "drive/content_manager.hpp"
#include "drive/tile_name.hpp"
#include "platform/kits/road_surface.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace content {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::Vec3;

// Pieces a build makes in one frame before the rest waits for the next frame.
constexpr int kPiecesPerFrame = 3;
// Width along x of one piece of land, road, rails or trees: small enough to build in a few
// milliseconds and to be culled on its own when out of view.
constexpr float kPieceLength = 400.0f;

GameObject* Part(Engine& engine, const std::string& name, GameObject& parent, const Vec3& local = Vec3(0.0f)) {
  GameObject* object = engine.CreateGameObject(name, &parent.transform());
  object->transform().SetLocalPosition(local);
  return object;
}

// Land and road only take shadows: casting them too would draw every piece twice for nothing.
void Show(GameObject& object, std::shared_ptr<platform::Mesh> mesh, std::shared_ptr<platform::Material> material,
          bool castShadows = true) {
  auto* renderer = object.AddComponent<platform::MeshRenderer>();
  renderer->SetMesh(std::move(mesh));
  renderer->SetSharedMaterial(std::move(material));
  renderer->castShadows = castShadows;
}

// A part of this tile under a name: kept from a recent visit, or made now and kept.
template <typename T>
std::shared_ptr<T> Cached(platform::AssetCache& parts, const std::string& name, const std::function<std::shared_ptr<T>()>& make) {
  return parts.GetOrCreate<T>(name, make);
}

void MeshCollide(GameObject& object, const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices) {
  if (indices.empty()) return;
  object.AddComponent<platform::MeshCollider>()->SetMesh(vertices, indices);
}

// The flat stand-in road and ground of the bare tile make way for the generated ones.
void RemoveStandIns(Engine& engine, GameObject& root) {
  for (const char* name : {"Road", "Ground"}) {
    if (platform::Transform* stand_in = root.transform().Find(name)) engine.Destroy(&stand_in->gameObject());
  }
}

// More viewpoints for the cinematic camera, beside the road and looking at it: two at the kerb
// of the city, where every drive starts and ends, and the rest out in the country.
void PlaceCinematicPoints(Engine& engine, GameObject& root, const TileRoad& road) {
  const std::string data_name = game::TileName::Of(road.tileNumber()) + " Data";
  platform::Transform* data = root.transform().Find(data_name);
  if (!data || data->childCount() < 4) return;
  platform::Transform* points = data->GetChild(3);
  struct Viewpoint {
    float x, left, up;  // along the tile; sideways from the centre line (+ left); above the road
  };
  const Viewpoint viewpoints[] = {{500.0f, 28.0f, 9.0f},  {300.0f, -28.0f, 9.0f}, {750.0f, 28.0f, 9.0f},
                                  {1300.0f, -28.0f, 9.0f}, {1700.0f, 28.0f, 9.0f}, {960.0f, -9.0f, 4.0f},
                                  {1060.0f, 9.0f, 4.0f}};
  for (std::size_t i = 0; i < std::size(viewpoints); ++i) {
    const Viewpoint& v = viewpoints[i];
    platform::Transform* point = i < points->childCount() ? points->GetChild(i) : nullptr;
    if (!point) point = &engine.CreateGameObject("Cinematic " + std::to_string(i + 1), points)->transform();
    const Vec3 centre = road.CentreAt(v.x);
    const Vec3 eye = centre + road.LeftAt(v.x) * v.left + Vec3(0.0f, v.up, 0.0f);
    point->SetPosition(eye);
    point->SetRotation(platform::math::LookRotation(centre - eye));
  }
}

}  // namespace

platform::Routine BuildTile(platform::SceneBuild& build, int tileNumber) {
  Engine& engine = build.engine();
  const std::string tile = game::TileName::Of(tileNumber);
  const TileRoad road(tileNumber);
  TileBuildBudget budget(build, kPiecesPerFrame);

  const TileLook look = TileLook::Of(engine);
  // Held to the end of the build, even should the cache let this tile go meanwhile.
  const std::shared_ptr<platform::AssetCache> parts = TilePartsCache::Of(engine).Visit(tileNumber);
  GameObject* root = BuildTileSkeleton(engine, tileNumber);
  RemoveStandIns(engine, *root);
  DressTileSigns(engine, *root, road, look.props);
  PlaceCinematicPoints(engine, *root, road);
  build.SetProgress(0.05f);

  auto terrain = Cached<TileTerrain>(*parts, "Terrain", [&] { return std::make_shared<TileTerrain>(road); });
  GameObject* land = Part(engine, "Tanah", *root, terrain->origin() - Vec3(road.startX(), 0.0f, 0.0f));
  land->AddComponent<platform::TerrainCollider>()->SetHeights(terrain->columns(), terrain->rows(), terrain->heights(),
                                                              platform::Vec2(TileTerrain::kCell), 4.0f);
  // Pieces of land 400 units square, so that those out of view are not drawn.
  const int cells_per_piece = static_cast<int>(kPieceLength / TileTerrain::kCell);
  const int across = (terrain->columns() - 1 + cells_per_piece - 1) / cells_per_piece;
  const int deep = (terrain->rows() - 1 + cells_per_piece - 1) / cells_per_piece;
  for (int piece = 0; piece < across * deep; ++piece) {
    if (budget.Spent()) {
      co_await platform::NextFrame{};
      budget.Restart();
    }
    const int column = (piece % across) * cells_per_piece, row = (piece / across) * cells_per_piece;
    const std::string name = tile + "/Tanah " + std::to_string(piece);
    auto mesh = Cached<platform::Mesh>(*parts, "Tanah " + std::to_string(piece), [&] {
      return terrain->BuildChunk(column, column + cells_per_piece, row, row + cells_per_piece, name);
    });
    Show(*Part(engine, "Tanah " + std::to_string(piece), *land), mesh, look.ground, false);
    budget.Spend();
  }
  build.SetProgress(0.35f);
  // The land always gets frames of its own.
  if (budget.EndsStage()) co_await platform::NextFrame{};
  budget.Restart();

  GameObject* paved = Part(engine, "Jalan", *root);
  GameObject* trees = Part(engine, "Pohon", *root);
  auto* content = root->GetComponentInChildren<game::ContentManager>(true);
  GameObject* rails = content && content->Pembatas ? content->Pembatas.get() : Part(engine, "Pembatas", *root);
  int piece = 0;
  for (float from = -TileRoad::kOverhang; from < 2000.0f + TileRoad::kOverhang; from += kPieceLength, ++piece) {
    const float to = std::min(from + kPieceLength, 2000.0f + TileRoad::kOverhang);
    const std::string index = std::to_string(piece);
    if (budget.Spent()) {
      co_await platform::NextFrame{};
      budget.Restart();
    }
    auto road_piece = Cached<TileRoadPiece>(*parts, "Jalan " + index, [&] {
      return std::make_shared<TileRoadPiece>(BuildRoadPiece(road, from, to, tile + "/Jalan " + index));
    });
    GameObject* strip = Part(engine, "Jalan " + index, *paved);
    Show(*strip, road_piece->mesh, look.road, false);
    MeshCollide(*strip, road_piece->colliderVertices, road_piece->colliderIndices);
    strip->AddComponent<platform::RoadSurface>();
    // The shoulders are solid but not road: a wheel on them is off the road.
    MeshCollide(*Part(engine, "Bahu " + index, *strip), road_piece->shoulderVertices, road_piece->shoulderIndices);

    auto rail_piece = Cached<TileRailPiece>(*parts, "Pagar " + index, [&] {
      return std::make_shared<TileRailPiece>(BuildRailPiece(road, *terrain, from, to, tile + "/Pagar " + index));
    });
    if (rail_piece->mesh) {
      GameObject* rail = Part(engine, "Pagar " + index, *rails);
      Show(*rail, rail_piece->mesh, look.props);
      MeshCollide(*rail, rail_piece->colliderVertices, rail_piece->colliderIndices);
    }
    budget.Spend();

    if (budget.Spent()) {
      co_await platform::NextFrame{};
      budget.Restart();
    }
    auto tree_mesh = Cached<platform::Mesh>(*parts, "Pohon " + index, [&] {
      return BuildTileTrees(road, from, to, [&](float x, float z) { return terrain->GroundAt(x + road.startX(), z); },
                            tile + "/Pohon " + index);
    });
    if (!tree_mesh->indices().empty()) Show(*Part(engine, "Pohon " + index, *trees), tree_mesh, look.props);
    budget.Spend();
    build.SetProgress(0.35f + 0.4f * static_cast<float>(piece + 1) / 6.0f);
  }

  if (budget.Spent()) {
    co_await platform::NextFrame{};
    budget.Restart();
  }
  auto city = Cached<TileCity>(*parts, "Kota", [&] { return std::make_shared<TileCity>(BuildTileCity(road, tile + "/Kota")); });
  GameObject* town = Part(engine, "Kota", *root);
  Show(*town, city->mesh, look.props);
  for (const TileBuildingBox& box : city->boxes) {
    auto* solid = town->AddComponent<platform::BoxCollider>();
    solid->SetCenter(box.center);
    solid->SetSize(box.size);
  }
  BuildTileVerge(engine, *root, road, look.props);
  BuildTileFuelStation(engine, *root, road, look.props);
  BuildTileFerry(engine, *root, road, look.props);
  BuildTileStops(engine, *root, road, *terrain, look.props);
  BuildTileStreetLamps(engine, *root, road, look.props);
  BuildTileAmbient(engine, *root, road, [&](float x, float z) { return terrain->GroundAt(x, z); });
  budget.Spend();
  build.SetProgress(0.85f);

  // The junctions: the side roads, then the signals.
  if (budget.Spent()) {
    co_await platform::NextFrame{};
    budget.Restart();
  }
  auto side_roads = Cached<TileRoadPiece>(*parts, "Jalan Simpang", [&] {
    return std::make_shared<TileRoadPiece>(BuildSideRoads(road, tile + "/Jalan Simpang"));
  });
  PlaceTileSideRoads(engine, *root, *side_roads, look.road);
  budget.Spend();
  if (budget.Spent()) {
    co_await platform::NextFrame{};
    budget.Restart();
  }
  BuildTileSignals(engine, *root, road, look.props);
  budget.Spend();
  build.SetProgress(0.9f);

  if (budget.Spent()) {
    co_await platform::NextFrame{};
    budget.Restart();
  }
  for (const auto& step : TileRailwaySteps(engine, *root, road, look.props, parts)) {
    if (budget.Spent()) {
      co_await platform::NextFrame{};
      budget.Restart();
    }
    step();
    budget.Spend();
  }
  if (content && content->GPS) BuildTileRoadGraph(engine, *content->GPS, road);
  if (content && content->Traffic) BuildTileTraffic(engine, *content->Traffic, road);
  build.SetProgress(1.0f);
}

void RegisterTileScenes(Engine& engine) {
  for (int n = 1; n <= 8; ++n) {
    engine.scenes().Register(game::TileName::Of(n), [n](platform::SceneBuild& build) { return BuildTile(build, n); });
  }
}

}  // namespace content
