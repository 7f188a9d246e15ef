/*
 * Takes the bus from tile to tile and checks what changes on the way. A sensor hands its tile
 * names and number to the manager, a prompt appears after a delay, and pressing its button loads
 * the next tile, moves the bus to an entry of that tile and unloads the old one. Tests pass a
 * sensor either by physics or by calling SensorPassed, then go through ConfirmPrompt, which waits
 * for the whole change. The rest check the sensors, barriers, signs, city boards and prompt text
 * that depend on a tile's place in the row of eight.
 */
#include <gtest/gtest.h>

#include "drive/scene_loader.hpp"
#include "drive/sensor_manager.hpp"
#include "drive/sign_manager.hpp"
#include "drive/tile_prompt.hpp"
#include "drive_fixture.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui.hpp"

namespace {

using drive_testing::DriveScene;
using game::LajurTraffic;
using platform::GameObject;
using platform::PlayerPrefs;
using platform::Vec3;

class TileStreaming : public DriveScene {
 protected:
  // The destination is always the last slot, since these tests depend only on the tile where the
  // drive starts.
  void StartIn(const char* origin, int id) {
    Route(origin, id, "Delapan", 8);
    LoadPlay();
  }

  // The tile's name is part of the path because sensors have the same names on each tile. Sensor 1
  // is at the west end and leads to the lower number, sensor 2 at the east end to the higher.
  GameObject* SensorOf(const std::string& tile, int number) {
    return engine.Find(tile + "/Sensor" + std::to_string(number));
  }

  // Waits for the prompt, confirms it and waits until the loading screen has gone.
  void ConfirmPrompt() {
    // A failed ASSERT leaves only this helper and the test goes on, so the callers check the
    // loaded tiles themselves.
    ASSERT_TRUE(StepUntil([&] { return gm()->PanelLoadingMap->activeSelf(); }, 120));
    ASSERT_TRUE(platform::ui::Press(engine, "TombolNextMap"));
    EXPECT_FALSE(gm()->PanelLoadingMap->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return !gm()->CanvasLoading->activeSelf(); }));
    Step(2);  // the old tile's unload runs in the background
  }

  GameObject* player() { return gm()->player.get(); }
};

TEST_F(TileStreaming, DrivingIntoSensorTwoLeadsToTheNextTileInTheLeftLane) {
  StartIn("Tiga", 3);
  gm()->lajurTraffic = LajurTraffic::LajurKiri;
  // Put the bus into the east sensor's trigger volume: physics reports the entry.
  GameObject* sensor = SensorOf("Terrain 3", 2);
  ASSERT_NE(sensor, nullptr);
  // The bus's origin goes 1 m below the sensor's centre so that its body lies in the volume, and
  // the bus is turned a quarter about the vertical axis, along the road.
  player()->transform().SetPositionAndRotation(sensor->transform().position() - Vec3(0.0f, 1.0f, 0.0f),
                                               platform::math::Euler(0.0f, 90.0f, 0.0f));
  Step(3);
  EXPECT_EQ(gm()->spawnManager->Tanda.get(), sensor);
  EXPECT_EQ(gm()->currentScene, "Terrain 3");
  EXPECT_EQ(gm()->nextScene, "Terrain 4");
  EXPECT_EQ(gm()->sensorID, 2);

  // The prompt shows one second after the sensor, not before.
  Step(50);
  // At this point 53 frames have run since the bus was put in the volume, which is still short of
  // the delay.
  EXPECT_FALSE(gm()->PanelLoadingMap->activeSelf());
  ConfirmPrompt();
  EXPECT_TRUE(TileLoaded("Terrain 4"));
  EXPECT_FALSE(TileLoaded("Terrain 3"));
  GameObject* data = engine.Find("Terrain 4 Data");
  ASSERT_NE(data, nullptr);
  // The manager has to point at the new tile's data object, because the old one goes away with its
  // tile.
  EXPECT_EQ(gm()->Esquina.get(), &data->transform());
  const platform::Transform* entry = data->transform().GetChild(1);
  // Positions compared right after the move would drift with physics; check the x of the
  // entry and the lane, loosely, after the two frames the bus has settled for.
  EXPECT_NEAR(player()->transform().position().x, entry->position().x, 1.0f);
  // Heading east in the left lane means 2 m added to the entry's z; the tolerance covers what
  // physics does in the frames after the move.
  EXPECT_NEAR(player()->transform().position().z, entry->position().z + 2.0f, 0.3f);
}

// One row of the teleport rule: the sensor passed and the lane driven in, then the tile, entry and
// sideways shift they should lead to.
struct TeleportCase {
  int sensor;
  LajurTraffic lane;
  const char* nextTile;
  // Index of the entry among the children of the new tile's data object: 1 after the east sensor,
  // 2 after the west one.
  int child;
  // Added to the entry's z, across the road.
  float offset;
};

class TeleportRule : public TileStreaming, public testing::WithParamInterface<TeleportCase> {};

TEST_P(TeleportRule, PlacesTheVehicleAtTheEntryOfItsDirectionWithTheLaneOffset) {
  const TeleportCase c = GetParam();
  StartIn("Tiga", 3);
  gm()->lajurTraffic = c.lane;
  // Hold the bus still so the check reads the teleport itself.
  player()->GetComponent<platform::RigidBody>()->SetIsKinematic(true);
  // Calling the manager directly stands in for the trigger entry, so the bus can stay where it is.
  gm()->spawnManager->SensorPassed(*SensorOf("Terrain 3", c.sensor));
  ConfirmPrompt();
  EXPECT_TRUE(TileLoaded(c.nextTile));
  EXPECT_FALSE(TileLoaded("Terrain 3"));
  const platform::Transform* entry = engine.Find(std::string(c.nextTile) + " Data")->transform().GetChild(c.child);
  const Vec3 at = player()->transform().position();
  // Exact comparisons work here because a kinematic body isn't moved by gravity or contacts after
  // the teleport.
  EXPECT_FLOAT_EQ(at.x, entry->position().x);
  EXPECT_FLOAT_EQ(at.y, entry->position().y);
  EXPECT_FLOAT_EQ(at.z, entry->position().z + c.offset);
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1;
  // squaring it accepts both.
  EXPECT_NEAR(glm::dot(player()->transform().rotation(), entry->rotation()) * glm::dot(player()->transform().rotation(), entry->rotation()), 1.0f, 1e-5f);
}

// The sign flips with the direction because left is on the other side when driving the other way:
// the left lane is +2 after sensor 2 and -2 after sensor 1, and the right lane is the reverse.
INSTANTIATE_TEST_SUITE_P(Sensors, TeleportRule,
                         testing::Values(TeleportCase{2, LajurTraffic::LajurKiri, "Terrain 4", 1, 2.0f},
                                         TeleportCase{2, LajurTraffic::LajurKanan, "Terrain 4", 1, -2.0f},
                                         TeleportCase{1, LajurTraffic::LajurKiri, "Terrain 2", 2, -2.0f},
                                         TeleportCase{1, LajurTraffic::LajurKanan, "Terrain 2", 2, 2.0f}));

TEST_F(TileStreaming, SensorNumberZeroChangesTheTileButLeavesTheVehicleWhereItIs) {
  StartIn("Tiga", 3);
  player()->GetComponent<platform::RigidBody>()->SetIsKinematic(true);
  GameObject* sensor = SensorOf("Terrain 3", 2);
  // Only the number changes. The sensor still names "Terrain 4" as its next tile, so the tiles are
  // exchanged, but 0 stands for neither direction and no entry is chosen.
  sensor->GetComponent<game::SceneLoader>()->sensorID = 0;
  const Vec3 before = player()->transform().position();
  gm()->spawnManager->SensorPassed(*sensor);
  ConfirmPrompt();
  EXPECT_TRUE(TileLoaded("Terrain 4"));
  EXPECT_FALSE(TileLoaded("Terrain 3"));
  EXPECT_EQ(player()->transform().position(), before);
}

TEST_F(TileStreaming, InputAmountsAreZeroAfterEveryTileChange) {
  StartIn("Dua", 2);
  gm()->spawnManager->SensorPassed(*SensorOf("Terrain 2", 2));
  ASSERT_TRUE(StepUntil([&] { return gm()->PanelLoadingMap->activeSelf(); }, 120));
  // The inputs are set while the prompt is up, as if the player were still holding the controls.
  // All four are non-zero, so the zeros below can only come from the tile change.
  game::GameInput::VehicleAccel(1.0f);
  game::GameInput::VehicleSteer(-1.0f);
  game::GameInput::VehicleBrake(0.5f);
  game::GameInput::VehicleHandbrake(1.0f);
  ASSERT_TRUE(platform::ui::Press(engine, "TombolNextMap"));
  ASSERT_TRUE(StepUntil([&] { return !gm()->CanvasLoading->activeSelf(); }));
  EXPECT_EQ(game::GameInput::accelAmount, 0.0f);
  EXPECT_EQ(game::GameInput::steerAmount, 0.0f);
  EXPECT_EQ(game::GameInput::brakeAmount, 0.0f);
  EXPECT_EQ(game::GameInput::handbrakeAmount, 0.0f);
  // The screen opens again after the change.
  Step(60);
  EXPECT_NEAR(FadeAlpha(), 0.5f, 0.02f);
}

TEST_F(TileStreaming, ASecondSensorWhilePendingShowsThePromptWithItsValues) {
  StartIn("Tiga", 3);
  gm()->spawnManager->SensorPassed(*SensorOf("Terrain 3", 2));
  Step(30);
  // The first sensor's prompt is still pending after 30 frames. The second sensor replaces its
  // values, so the one prompt that is confirmed leads west to "Terrain 2".
  gm()->spawnManager->SensorPassed(*SensorOf("Terrain 3", 1));
  ConfirmPrompt();
  EXPECT_TRUE(TileLoaded("Terrain 2"));
  EXPECT_FALSE(TileLoaded("Terrain 4"));
}

TEST_F(TileStreaming, SensorsKnowTheirTileAndNeighbours) {
  StartIn("Tiga", 3);
  const auto* west = SensorOf("Terrain 3", 1)->GetComponent<game::SceneLoader>();
  const auto* east = SensorOf("Terrain 3", 2)->GetComponent<game::SceneLoader>();
  EXPECT_EQ(west->currentScene, "Terrain 3");
  EXPECT_EQ(west->nextScene, "Terrain 2");
  EXPECT_EQ(east->nextScene, "Terrain 4");
  EXPECT_EQ(east->currentSceneID, 3);
  EXPECT_EQ(east->beforeSceneID, 2);
  EXPECT_EQ(east->nextSceneID, 4);
  // Tile 3 has a neighbour on both sides, so no barrier is made.
  EXPECT_EQ(engine.FindObjectOfType<game::SensorManager>()->blocker1.get(), nullptr);
}

TEST_F(TileStreaming, OuterEndsOfTheFirstAndLastTilesAreBarredInsteadOfSensed) {
  // The fields closed and open are sensor numbers, and barrier is a position relative to the
  // sensor manager.
  struct Case {
    const char* origin;
    int id;
    const char* tile;
    int closed;
    int open;
    Vec3 barrier;
  };
  for (const Case& c : {Case{"Satu", 1, "Terrain 1", 1, 2, Vec3(180.0f, 100.0f, 1000.0f)},
                        Case{"Delapan", 8, "Terrain 8", 2, 1, Vec3(1850.0f, 100.0f, 1000.0f)}}) {
    SCOPED_TRACE(c.tile);
    // Going through the menu removes the previous pass's drive scene and tile, so the searches
    // below can't find objects left over from it.
    engine.scenes().LoadAsync("Menu");
    Step(3);
    Route(c.origin, c.id, "Dua", 2);
    LoadPlay();
    const auto* sensors = engine.FindObjectOfType<game::SensorManager>();
    ASSERT_NE(sensors, nullptr);
    EXPECT_EQ(sensors->currentScene, c.tile);
    // Of these two checks only the one for the closed end can fail; for the other sensor the
    // second half of the condition is false.
    EXPECT_FALSE(sensors->Sensor1->activeSelf() && c.closed == 1);
    EXPECT_FALSE(sensors->Sensor2->activeSelf() && c.closed == 2);
    EXPECT_TRUE((c.open == 1 ? sensors->Sensor1 : sensors->Sensor2)->activeSelf());
    ASSERT_TRUE(sensors->blocker1);
    EXPECT_EQ(sensors->blocker1->transform().parent(), &sensors->transform());
    // The position is local, so it is the same wherever the tile lies in the world: near x = 0 for
    // a closed west end and near x = 2000 for a closed east end.
    EXPECT_EQ(sensors->blocker1->transform().localPosition(), c.barrier);
  }
}

TEST_F(TileStreaming, RoadSignsNameTheNeighboursAndLeaveTheMissingOneEmpty) {
  struct Case {
    const char* origin;
    int id;
    const char* before;
    const char* current;
    const char* next;
  };
  // Tile 1 has nothing before it and tile 8 nothing after it, and those signs must be empty; tile
  // 5 shows the normal case with both neighbours.
  for (const Case& c : {Case{"Satu", 1, "", "City1", "City2"}, Case{"Lima", 5, "City4", "City5", "City6"},
                        Case{"Delapan", 8, "City7", "City8", ""}}) {
    SCOPED_TRACE(c.origin);
    engine.scenes().LoadAsync("Menu");
    Step(3);
    Route(c.origin, c.id, "Dua", 2);
    LoadPlay();
    const auto* signs = engine.FindObjectOfType<game::SignManager>();
    ASSERT_NE(signs, nullptr);
    EXPECT_EQ(signs->textBefore->text, c.before);
    EXPECT_EQ(signs->textCurrent->text, c.current);
    EXPECT_EQ(signs->textNext->text, c.next);
  }
}

TEST_F(TileStreaming, CityBoardBacksNameTheNextTwoCitiesForDriversLeavingTheCity) {
  struct Case {
    const char* origin;
    int id;
    const char* east;  // the back of the board at the east end, read driving out eastwards
    const char* west;  // the back of the board at the west end, read driving out westwards
  };
  // The nearest city comes first, so the west board of tile 3 reads City2, then City1. Where only
  // one city is left, as east of tile 7, the text has no line break after it.
  for (const Case& c : {Case{"Satu", 1, "City2\nCity3", ""}, Case{"Tiga", 3, "City4\nCity5", "City2\nCity1"},
                        Case{"Tujuh", 7, "City8", "City6\nCity5"}, Case{"Delapan", 8, "", "City7\nCity6"}}) {
    SCOPED_TRACE(c.origin);
    engine.scenes().LoadAsync("Menu");
    Step(3);
    Route(c.origin, c.id, "Dua", 2);
    LoadPlay();
    const std::string tile = "Terrain " + std::to_string(c.id);
    // PapanKota2 is the board at the east end and PapanKota1 the one at the west end.
    GameObject* east = engine.Find(tile + "/PapanKota/PapanKota2/Belakang");
    GameObject* west = engine.Find(tile + "/PapanKota/PapanKota1/Belakang");
    ASSERT_NE(east, nullptr);
    ASSERT_NE(west, nullptr);
    EXPECT_EQ(east->GetComponent<platform::TextMesh>()->text, c.east);
    EXPECT_EQ(west->GetComponent<platform::TextMesh>()->text, c.west);
    // Each back faces the other way from its board's front: the drivers leaving the city.
    const Vec3 front = east->transform().parent()->forward();
    // For unit vectors a dot product below -0.99 means opposite directions to within about 8
    // degrees.
    EXPECT_LT(platform::math::Dot(east->transform().forward(), front), -0.99f);
    // The board at the east end is read by drivers heading east (+x).
    EXPECT_GT(east->transform().forward().x, 0.9f);
    EXPECT_LT(west->transform().forward().x, -0.9f);
  }
}

TEST_F(TileStreaming, ThePromptSaysWhichTileOfTheRouteThisIsAndWhichCityIsNext) {
  struct Case {
    const char* origin;
    int originID;
    const char* destination;
    int destinationID;
    int sensor;
    const char* line;
  };
  // From 2 to 5 is four tiles with both ends counted, and so is 5 to 2. The sensor in each row is
  // the one on the way to the destination: 2 going east, 1 going west.
  for (const Case& c : {Case{"Dua", 2, "Lima", 5, 2, "Tile 1 of 4 \u2014 next: City3"},
                        Case{"Lima", 5, "Dua", 2, 1, "Tile 1 of 4 \u2014 next: City4"}}) {
    SCOPED_TRACE(c.origin);
    engine.scenes().LoadAsync("Menu");
    Step(3);
    Route(c.origin, c.originID, c.destination, c.destinationID);
    LoadPlay();
    gm()->spawnManager->SensorPassed(*SensorOf("Terrain " + std::to_string(c.originID), c.sensor));
    ASSERT_TRUE(StepUntil([&] { return gm()->PanelLoadingMap->activeSelf(); }, 120));
    platform::Transform* line = gm()->PanelLoadingMap->transform().Find("Panel/Posisi/Text");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->gameObject().GetComponent<platform::ui::Text>()->text, c.line);
  }
}

TEST(TilePromptLine, CountsTheTilesFromTheOriginInEitherDirection) {
  PlayerPrefs::InstallMemoryStore();
  // The line takes its city names from these keys, so they must be stored before it is called.
  for (int n = 1; n <= 8; ++n) PlayerPrefs::SetString("Kota" + std::to_string(n), "City" + std::to_string(n));
  struct Case {
    int origin, destination, current, next;
    const char* line;
  };
  // The total is the distance between origin and destination plus one, and the position is the
  // distance from the origin plus one: going from 5 to 2, tile 3 is 5 - 3 + 1 = 3 of 4. Only the
  // current tile decides whether the bus is on the route, so turning back at the start still
  // counts as tile 1. There is no name for a ninth city, so the last row has no "next" part.
  const Case cases[] = {
      {1, 2, 1, 2, "Tile 1 of 2 \u2014 next: City2"},
      {2, 5, 2, 3, "Tile 1 of 4 \u2014 next: City3"},  // east
      {2, 5, 4, 5, "Tile 3 of 4 \u2014 next: City5"},
      {5, 2, 5, 4, "Tile 1 of 4 \u2014 next: City4"},  // west
      {5, 2, 3, 2, "Tile 3 of 4 \u2014 next: City2"},
      {2, 5, 2, 1, "Tile 1 of 4 \u2014 next: City1"},  // turned back at the start
      {2, 5, 6, 7, "Off the route \u2014 next: City7"},  // past the destination
      {0, 0, 3, 4, "Off the route \u2014 next: City4"},  // no route stored
      {7, 8, 8, 9, "Tile 2 of 2"},                      // no city past the last tile
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::TilePrompt::Line(c.origin, c.destination, c.current, c.next), c.line)
        << c.origin << "->" << c.destination << " in " << c.current;
  }
  // This test has no fixture to tidy up after it, so it replaces the store with the city names
  // itself.
  PlayerPrefs::InstallMemoryStore();
}

TEST_F(TileStreaming, ContentGroupsAreSwitchedOnWhenTheTileLoads) {
  StartIn("Dua", 2);
  for (const char* group : {"Terrain 2/Content/Pembatas", "Terrain 2/Content/Cinematic", "Terrain 2/Content/Traffic",
                            "Terrain 2/Content/GPS"}) {
    EXPECT_NE(engine.Find(group), nullptr) << group;
  }
}

// A sensor that leads to a tile without its data object (a scene of other content, or one
// that is not there at all): the vehicle stays on the tile it stands on, which stays loaded.
TEST_F(TileStreaming, ATileWithoutItsDataObjectIsGivenUpAndTheVehicleStaysOnTheOldTile) {
  // This scene has a root object but no "Terrain 9 Data". It lies at x = 16000, where tile 8 ends,
  // as a real ninth tile would. "Terrain 10" is not registered here, which gives the case of a
  // scene that isn't there.
  engine.scenes().Register("Terrain 9", platform::BuildAtOnce([](platform::SceneBuild& build) {
                             build.engine().CreateGameObject("Terrain 9")->transform().SetPosition(Vec3(16000.0f, 0.0f, 0.0f));
                           }));
  for (const char* next : {"Terrain 9", "Terrain 10"}) {
    SCOPED_TRACE(next);
    engine.scenes().LoadAsync("Menu");
    Step(3);
    StartIn("Tiga", 3);
    player()->GetComponent<platform::RigidBody>()->SetIsKinematic(true);
    GameObject* sensor = SensorOf("Terrain 3", 2);
    // Overrides the sensor's own "Terrain 4"; its number stays 2, so a completed change would have
    // moved the bus.
    sensor->GetComponent<game::SceneLoader>()->nextScene = next;
    const Vec3 before = player()->transform().position();
    // Kept as an address to show afterwards that the manager still holds the old tile's own
    // transform and was not switched over halfway.
    const platform::Transform* old_entry = gm()->Teleport1.get();
    platform::LogCapture log;
    gm()->spawnManager->SensorPassed(*sensor);
    ConfirmPrompt();
    // The change is given up with a single error that names both tiles.
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "Tile change to '" + std::string(next) + "' abandoned: the vehicle stays on 'Terrain 3'"), 1u);
    EXPECT_TRUE(TileLoaded("Terrain 3"));
    EXPECT_FALSE(TileLoaded(next));
    EXPECT_EQ(player()->transform().position(), before);
    EXPECT_EQ(gm()->Esquina.get(), &engine.Find("Terrain 3 Data")->transform());
    EXPECT_EQ(gm()->Teleport1.get(), old_entry);
    // The screen opens again on the old tile.
    EXPECT_EQ(game::GameInput::accelAmount, 0.0f);
    // Twice the 60 frames after which other tests find the fade halfway, so by now it must have
    // finished.
    Step(120);
    EXPECT_LE(FadeAlpha(), 0.0f);
  }
}

TEST_F(TileStreaming, ASensorWithoutSceneLoaderIsLoggedAndIgnored) {
  StartIn("Dua", 2);
  GameObject* stray = engine.CreateGameObject("Stray");
  // The tag alone makes it look like a sensor; the tile names and number come from the
  // SceneLoader, which it lacks.
  stray->SetTag("Sensor");
  platform::LogCapture log;
  gm()->spawnManager->SensorPassed(*stray);
  // Gives a prompt that had been started by mistake time to appear before the panel is checked.
  Step(90);
  EXPECT_EQ(log.Count(platform::LogLevel::Error, "Sensor 'Stray' has no SceneLoader"), 1u);
  EXPECT_FALSE(gm()->PanelLoadingMap->activeSelf());
}

}  // namespace
