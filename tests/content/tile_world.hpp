#pragma once

#include <string>

#include <gtest/gtest.h>

#include "content/tiles/tile_scene.hpp"
#include "platform/engine/scene.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "support/headless_engine.hpp"

namespace testing_support {

/// A headless engine with the tile scenes registered and an empty scene standing in for the
/// drive scene that tiles load beside; the profile is an in-memory one.
class TileWorld : public HeadlessEngine {
 protected:
  void SetUp() override {
    platform::PlayerPrefs::InstallMemoryStore();
    content::RegisterTileScenes(engine);
    engine.scenes().Register("Base", platform::BuildAtOnce([](platform::SceneBuild&) {}));
    engine.scenes().LoadAsync("Base");
    Step();
  }
  void TearDown() override { platform::PlayerPrefs::InstallMemoryStore(); }

  // Loads a tile on its own and runs until its objects have had their first frame.
  void Load(int n) {
    auto loading = engine.scenes().LoadAsync("Terrain " + std::to_string(n), platform::LoadSceneMode::Additive);
    for (int i = 0; i < 120 && !loading->isDone(); ++i) Step();
    ASSERT_TRUE(loading->isDone());
    Step(2);
  }
  void Unload(int n) {
    auto unloading = engine.scenes().UnloadAsync("Terrain " + std::to_string(n));
    for (int i = 0; i < 60 && !unloading->isDone(); ++i) Step();
  }
};

}  // namespace testing_support
