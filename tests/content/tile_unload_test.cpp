// What a tile leaves behind once it is unloaded: nothing but the parts of the last two tiles
// visited, however many tiles were driven through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/tiles/tile_parts_cache.hpp"
#include "content/tiles/tile_scene.hpp"
#include "platform/engine/scene.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_world.hpp"
#include "support/headless_engine.hpp"

namespace {

class TileUnload : public testing_support::HeadlessEngine {
 protected:
  // What is alive in the process and the engine; after an unload, all of it should be back.
  struct LiveCounts {
    std::size_t meshes, objects, assets, renderers, colliders;
    friend bool operator==(const LiveCounts&, const LiveCounts&) = default;
  };
  friend void PrintTo(const LiveCounts& c, std::ostream* out) {
    *out << "{meshes " << c.meshes << ", objects " << c.objects << ", assets " << c.assets << ", renderers " << c.renderers
         << ", colliders " << c.colliders << "}";
  }

  void SetUp() override {
    platform::PlayerPrefs::InstallMemoryStore();
    content::RegisterTileScenes(engine);
    // Tiles load beside the drive scene; an empty one stands in for it.
    engine.scenes().Register("Base", platform::BuildAtOnce([](platform::SceneBuild&) {}));
    engine.scenes().LoadAsync("Base");
    Step();
  }
  void TearDown() override { platform::PlayerPrefs::InstallMemoryStore(); }

  LiveCounts Counts() {
    return {platform::Mesh::liveCount(), engine.objectCount(), engine.assets().size(),
            platform::RenderWorld::Of(engine).renderers.size(), platform::PhysicsWorld::Of(engine).colliderCount()};
  }

  static std::string Tile(int n) { return "Terrain " + std::to_string(n); }

  // Changes tiles as the drive does: the next one loads beside the current one, then the
  // current one unloads, and a few frames pass with only the new one in.
  void ChangeTo(int next) {
    auto loading = engine.scenes().LoadAsync(Tile(next), platform::LoadSceneMode::Additive);
    for (int i = 0; i < 300 && !loading->isDone(); ++i) Step();
    ASSERT_TRUE(loading->isDone());
    Step(2);
    if (current_) {
      auto unloading = engine.scenes().UnloadAsync(Tile(current_));
      for (int i = 0; i < 10 && !unloading->isDone(); ++i) Step();
      ASSERT_TRUE(unloading->isDone());
    }
    Step(2);
    current_ = next;
  }

  // The mesh shown by the first piece of land of a loaded tile.
  const platform::Mesh* LandMesh(int n) const {
    const platform::GameObject* piece = engine.Find(Tile(n) + "/Tanah/Tanah 0");
    const auto* renderer = piece ? piece->GetComponent<platform::MeshRenderer>() : nullptr;
    return renderer ? renderer->mesh().get() : nullptr;
  }

  int current_ = 0;
};

TEST_F(TileUnload, LoadingAndUnloadingOneTileTwentyTimesKeepsTheLiveCountsFlat) {
  auto loading = engine.scenes().LoadAsync("Terrain 3", platform::LoadSceneMode::Additive);
  for (int i = 0; i < 300 && !loading->isDone(); ++i) Step();
  engine.scenes().UnloadAsync("Terrain 3");
  Step(3);
  const LiveCounts after_first = Counts();
  for (int visit = 2; visit <= 20; ++visit) {
    loading = engine.scenes().LoadAsync("Terrain 3", platform::LoadSceneMode::Additive);
    for (int i = 0; i < 300 && !loading->isDone(); ++i) Step();
    Step(2);
    engine.scenes().UnloadAsync("Terrain 3");
    Step(3);
    ASSERT_EQ(Counts(), after_first) << "after visit " << visit;
  }
}

TEST_F(TileUnload, DrivingTheWholeRoadKeepsThePartsOfTheLastTwoTilesOnly) {
  ChangeTo(1);
  ChangeTo(2);
  const LiveCounts at_start = Counts();
  EXPECT_EQ(content::TilePartsCache::Of(engine).keptTiles(), (std::vector<int>{2, 1}));
  for (int next : {3, 4, 5, 6, 7, 8, 1, 2}) ASSERT_NO_FATAL_FAILURE(ChangeTo(next));
  // The same tiles are in and kept as at the start, so the same things are alive.
  EXPECT_EQ(Counts(), at_start);
  EXPECT_EQ(content::TilePartsCache::Of(engine).keptTiles(), (std::vector<int>{2, 1}));
}

TEST_F(TileUnload, TurningBackReusesTheTileJustLeftAndAnOlderTileIsBuiltAgainAlike) {
  ChangeTo(3);
  const platform::Mesh* first = LandMesh(3);
  ASSERT_NE(first, nullptr);
  const std::uint64_t first_id = first->id();
  const std::size_t first_vertices = first->vertices().size();
  ChangeTo(4);
  ChangeTo(3);
  ASSERT_NE(LandMesh(3), nullptr);
  EXPECT_EQ(LandMesh(3)->id(), first_id) << "the tile just left is kept";
  ChangeTo(4);
  ChangeTo(5);
  ChangeTo(3);
  ASSERT_NE(LandMesh(3), nullptr);
  EXPECT_NE(LandMesh(3)->id(), first_id) << "a tile left two visits ago was let go";
  EXPECT_EQ(LandMesh(3)->vertices().size(), first_vertices) << "and is built again the same";
}

}  // namespace
