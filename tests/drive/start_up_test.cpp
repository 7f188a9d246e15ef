/*
 * Loads the drive scene from different stored routes, vehicles and spawn positions and checks the
 * state it starts in. The route picks the spawn and finish points, the spawn point's x picks the
 * first tile, and that tile's data object supplies the transforms the manager works with.
 * Preferences, scenes and any object that should already exist have to be in place before the
 * scene loads. Further tests follow the loading screen and the vehicle while the tile is still
 * coming in.
 */
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "drive/tile_name.hpp"
#include "drive_fixture.hpp"
#include "platform/engine/time.hpp"
#include "platform/math/vector.hpp"

namespace {

using drive_testing::DriveScene;
using platform::GameObject;
using platform::PlayerPrefs;

using StartUp = DriveScene;

TEST_F(StartUp, FreshProfileStoresDefaultRouteAndStartsAtSpawn1WithNoPay) {
  // A newly installed store holds no route, so the words read back below were written by the
  // start-up itself.
  PlayerPrefs::InstallMemoryStore();
  PlayerPrefs::SetInt("Currency", 5000);
  LoadPlay();
  EXPECT_EQ(PlayerPrefs::GetString("Origin"), "Satu");
  EXPECT_EQ(PlayerPrefs::GetString("Destination"), "Dua");
  game::GameManager& manager = *gm();
  ASSERT_TRUE(manager.player);
  EXPECT_EQ(manager.player->name(), "Bus Kota");
  EXPECT_EQ(manager.Spawnpoint.get(), manager.Spawn1.get());
  EXPECT_EQ(manager.finishPoint.get(), manager.Spawn2.get());
  EXPECT_EQ(manager.posisiX, 1.0);
  EXPECT_TRUE(TileLoaded("Terrain 1"));
  EXPECT_EQ(manager.TotalGaji, 0);
  EXPECT_EQ(manager.gaji->text, "0");
  EXPECT_EQ(engine.time().targetFrameRate, 60);
}

TEST_F(StartUp, ReadsRouteLabelsSpawnAndFirstTileAndPlacesTheArrivalMarker) {
  // The numbers select the labels and the points: 3 starts at Spawn3 on "Terrain 3", and 5 puts
  // the arrival marker at Spawn5.
  Route("Tiga", 3, "Lima", 5);
  LoadPlay();
  game::GameManager& manager = *gm();
  EXPECT_EQ(manager.Origin->text, "City3");
  EXPECT_EQ(manager.Destination->text, "City5");
  EXPECT_EQ(manager.Spawnpoint.get(), manager.Spawn3.get());
  EXPECT_TRUE(TileLoaded("Terrain 3"));
  EXPECT_EQ(manager.TotalGaji, 1000);
  EXPECT_EQ(manager.gaji->text, "1000");

  GameObject* marker = engine.FindWithTag("Finish");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->transform().position(), manager.Spawn5->transform().position());

  // The tile data object and its four children.
  ASSERT_TRUE(manager.Esquina);
  EXPECT_EQ(manager.Esquina->gameObject().name(), "Terrain 3 Data");
  // The four children are told apart by their index alone, so their order in the tile's data
  // object must not change: crane, first entry, second entry, cinematic parent.
  EXPECT_EQ(manager.Crane.get(), manager.Esquina->GetChild(0));
  EXPECT_EQ(manager.Teleport1.get(), manager.Esquina->GetChild(1));
  EXPECT_EQ(manager.Teleport2.get(), manager.Esquina->GetChild(2));
  EXPECT_EQ(manager.CinematicParent.get(), manager.Esquina->GetChild(3));

  ASSERT_TRUE(manager.player);
  EXPECT_EQ(manager.player->transform().position().x, manager.Spawn3->transform().position().x);
  EXPECT_TRUE(manager.spawnManager);
  EXPECT_TRUE(manager.vehicleAudio);
  EXPECT_TRUE(manager.vehicleController);
}

TEST_F(StartUp, LoadingScreenShowsAtCreationAndTheFirstTileIsRequestedAtOnce) {
  Route("Dua", 2, "Tiga", 3);
  engine.scenes().LoadAsync("Play");
  // Stops at the first frame in which the manager exists, while the tile is still loading; a full
  // LoadPlay would miss the loading screen.
  ASSERT_TRUE(StepUntil([&] { return gm() != nullptr; }));
  EXPECT_TRUE(gm()->CanvasLoading->activeSelf());
  ASSERT_TRUE(gm()->async);
  EXPECT_FLOAT_EQ(FadeAlpha(), 1.0f);
  ASSERT_TRUE(StepUntil([&] { return !gm()->CanvasLoading->activeSelf(); }));
  EXPECT_TRUE(TileLoaded("Terrain 2"));
  EXPECT_FLOAT_EQ(gm()->loadingBar->fillAmount(), 0.0f);
}

// Frames of a tenth of a second, as on a slow phone: the first tile takes seconds to come in,
// and the vehicle waits above the spawn point for it instead of falling through where the road
// will be; then it comes down onto the road.
TEST_F(StartUp, OnASlowMachineTheVehicleWaitsForTheFirstTileAndLandsOnTheRoad) {
  Route("Satu", 1, "Dua", 2);
  engine.scenes().LoadAsync("Play");
  // Runs at most 300 frames of 0.1 s, which is 30 simulated seconds. The condition is asked once
  // more after the loop, so that one met by the very last frame still counts.
  const auto slow_frames_until = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 300; ++i) {
      if (done()) return true;
      engine.Frame(0.1f);
    }
    return done();
  };
  ASSERT_TRUE(slow_frames_until([&] { return gm() && gm()->player; }));
  const float spawn_y = gm()->Spawnpoint->transform().position().y;
  ASSERT_TRUE(slow_frames_until([&] {
    // The height is checked inside the condition, so it is tested on each frame of the wait; a
    // look at the end alone could miss a fall.
    EXPECT_GE(gm()->player->transform().position().y, spawn_y - 0.01f) << "it fell while the tile loaded";
    return TileLoaded("Terrain 1");
  }));
  // Three simulated seconds to come down and settle. With the road 1.2 m below the spawn point,
  // the limit of 2 m leaves 0.8 m to spare, while a bus that fell through would be far lower.
  for (int i = 0; i < 30; ++i) engine.Frame(0.1f);
  EXPECT_GT(gm()->player->transform().position().y, spawn_y - 2.0f) << "on the road, 1.2 m below the spawn point";
  EXPECT_LT(std::abs(gm()->vehicleController->forwardSpeed()), 0.5f);
}

TEST_F(StartUp, UnknownSlotWordsKeepTheSceneSpawnAndFinishPoints) {
  // Slot words are compared with their case, so "satu" is as unknown as "Nine". Neither replaces
  // the points set in the scene, and both labels end up empty.
  Route("satu", 0, "Nine", 0);
  LoadPlay();
  EXPECT_EQ(gm()->Spawnpoint.get(), gm()->Spawn1.get());
  EXPECT_EQ(gm()->finishPoint.get(), gm()->Spawn2.get());
  EXPECT_EQ(gm()->Origin->text, "");
  EXPECT_EQ(gm()->Destination->text, "");
}

TEST_F(StartUp, AVehicleTaggedPlayerAlreadyThereIsKeptAndCarIdIsNotRead) {
  GameObject* existing = engine.CreateGameObject("OwnVehicle");
  existing->SetTag("Player");
  // Without this the object would go away with its scene when the drive scene is loaded.
  engine.DontDestroyOnLoad(existing);
  // A number outside the vehicle list would log a warning if it were read, so a log without
  // "CarID" shows that it was not.
  PlayerPrefs::SetInt("CarID", 99);
  platform::LogCapture log;
  LoadPlay();
  // No template was made: the vehicle already there is the only one.
  EXPECT_EQ(engine.FindGameObjectsWithTag("Player"), std::vector<GameObject*>{existing});
  EXPECT_FALSE(log.Contains("CarID"));
}

TEST_F(StartUp, CarIdOutsideTheListWarnsAndUsesVehicleZero) {
  PlayerPrefs::SetInt("CarID", 7);
  platform::LogCapture log;
  LoadPlay();
  // The warning has to appear exactly once, and vehicle 0 is the same "Bus Kota" that a fresh
  // profile gets.
  EXPECT_EQ(log.Count(platform::LogLevel::Warning, "CarID 7 is not in the vehicle list; using vehicle 0"), 1u);
  ASSERT_TRUE(gm()->player);
  EXPECT_EQ(gm()->player->name(), "Bus Kota");
}

TEST(FirstTile, CeilOfSpawnXOverTheTileLength) {
  struct Case {
    float x;
    const char* tile;
  };
  // Tiles are 2000 long and a border belongs to the tile before it: 2500 / 2000 = 1.25 gives 2,
  // 4000 gives exactly 2, and 4000.5 gives 3. Zero gives tile 0, and negative zero must not turn
  // into "-0" in the name.
  for (const Case& c : {Case{2500.0f, "Terrain 2"}, Case{4000.0f, "Terrain 2"}, Case{4000.5f, "Terrain 3"},
                        Case{2000.0f, "Terrain 1"}, Case{2000.5f, "Terrain 2"}, Case{1.0f, "Terrain 1"},
                        Case{0.0f, "Terrain 0"}, Case{-0.0f, "Terrain 0"}}) {
    EXPECT_EQ(game::TileName::OfNumber(game::TileName::FirstTile(c.x)), c.tile) << c.x;
  }
}

// The real "Play" scene with its origin spawn point moved to a given x.
class FirstTileScene : public DriveScene, public testing::WithParamInterface<std::pair<float, const char*>> {};

TEST_P(FirstTileScene, LoadsTheTileOfTheSpawnPoint) {
  const auto [x, tile] = GetParam();
  // The spawn point is moved while the scene is being built, so the manager finds the new x when
  // it starts. The capture is written x = x because C++17 lambdas can't capture a structured
  // binding by name; it also gives the stored builder its own copy.
  engine.scenes().Register("PlayMoved", platform::BuildAtOnce([x = x](platform::SceneBuild& build) {
                             content::BuildPlayScene(build.engine());
                             GameObject* spawn = ManagerIn(build)->Spawn1.get();
                             const platform::Vec3 p = spawn->transform().position();
                             spawn->transform().SetPosition(platform::Vec3(x, p.y, p.z));
                           }));
  Route("Satu", 1, "Dua", 2);
  LoadPlay("PlayMoved");
  EXPECT_TRUE(TileLoaded(tile));
  EXPECT_EQ(gm()->Esquina->gameObject().name(), std::string(tile) + " Data");
}

INSTANTIATE_TEST_SUITE_P(SpawnX, FirstTileScene,
                         testing::Values(std::pair{2500.0f, "Terrain 2"}, std::pair{4000.0f, "Terrain 2"},
                                         std::pair{4000.5f, "Terrain 3"}, std::pair{2000.0f, "Terrain 1"},
                                         std::pair{2000.5f, "Terrain 2"}));

// Covers the branch in which the manager finds its tile already loaded: it reads the data object
// at once, starts no load and never needs the loading screen.
TEST_F(StartUp, FirstTileAlreadyLoadedIsReadAndTheScreenStillFadesIn) {
  engine.scenes().LoadAsync("Terrain 1", platform::LoadSceneMode::Additive);
  engine.scenes().Register("PlayBesideTile", platform::BuildAtOnce([](platform::SceneBuild& build) {
                             content::BuildPlayScene(build.engine());
                           }));
  // Load the tile first, then the drive scene beside it (additively, so the tile stays).
  ASSERT_TRUE(StepUntil([&] { return TileLoaded("Terrain 1"); }));
  engine.scenes().LoadAsync("PlayBesideTile", platform::LoadSceneMode::Additive);
  ASSERT_TRUE(StepUntil([&] { return gm() != nullptr; }));
  EXPECT_FALSE(gm()->async);  // no load was started
  EXPECT_FALSE(gm()->CanvasLoading->activeSelf());
  ASSERT_TRUE(gm()->Esquina);
  EXPECT_EQ(gm()->Esquina->gameObject().name(), "Terrain 1 Data");
  // Counts the scenes of that name, since a second copy of the tile would go unnoticed by
  // TileLoaded.
  int tiles = 0;
  for (const platform::Scene* scene : engine.scenes().loadedScenes()) tiles += scene->name() == "Terrain 1";
  EXPECT_EQ(tiles, 1);
  Step(60);
  // Halfway between 1 and 0, so the fade is running even though no load came before it.
  EXPECT_NEAR(FadeAlpha(), 0.5f, 0.02f);
}

}  // namespace
