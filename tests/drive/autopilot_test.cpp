/*
 * Checks the driving decisions of Autopilot, first as plain arithmetic (lane offset, curve speed)
 * and then by letting it drive a vehicle in a simulated world. A driving test builds ground, a
 * vehicle and a pilot, hands the pilot a centre line and a vehicle controller, and steps the
 * engine while sampling position, speed and the pilot's record. The fixtures build on one another:
 * the base clears the shared GameInput state, the crossing adds a road with a switchable blocker,
 * and the last one drives the real play scene, where the pilot gets only the centre line. Loops
 * carry a frame limit, so a stuck vehicle ends in a failed expectation, not a hang.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/tiles/tile_junctions.hpp"
#include "content/tiles/tile_road.hpp"
#include "content/vehicles/vehicle_list.hpp"
#include "controls/game_input.hpp"
#include "drive/autopilot.hpp"
#include "drive_fixture.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/material.hpp"
#include "traffic/perempatan.hpp"
#include "traffic/traffic_light_manager.hpp"

namespace {

using game::Autopilot;
using game::LajurTraffic;
using platform::GameObject;
using platform::Vec3;

// The offset flips sign with the direction of travel and again with the side. Heading +x, the left
// lane lies at z = +2; heading -x, the same left lane lies at z = -2, because left is relative to
// the driver.
TEST(AutopilotLane, LeftOrRightOfTheDirectionOfTravel) {
  struct Case {
    float direction;
    LajurTraffic side;
    float z;
  };
  for (const Case& c : {Case{1, LajurTraffic::LajurKiri, 2}, Case{-1, LajurTraffic::LajurKiri, -2},
                        Case{1, LajurTraffic::LajurKanan, -2}, Case{-1, LajurTraffic::LajurKanan, 2}}) {
    EXPECT_EQ(Autopilot::LaneZOffset(c.direction, c.side, 2.0f), c.z);
  }
}

// The speed follows from a lateral acceleration limit, v = sqrt(a / curvature), capped by the last
// argument. With 1.6 and a radius of 100 m that is sqrt(160), about 12.6; a 40 m radius gives
// sqrt(64) = 8. Zero curvature must return the cap of 19 and not a division by zero.
TEST(AutopilotSpeed, SlowerInTighterCurvesCappedOnTheStraight) {
  EXPECT_EQ(Autopilot::CurveSpeed(0.0f, 1.6f, 19.0f), 19.0f);
  EXPECT_NEAR(Autopilot::CurveSpeed(1.0f / 100.0f, 1.6f, 19.0f), std::sqrt(160.0f), 1e-3f);
  EXPECT_LT(Autopilot::CurveSpeed(1.0f / 40.0f, 1.6f, 19.0f), Autopilot::CurveSpeed(1.0f / 100.0f, 1.6f, 19.0f));
}

class AutopilotOnACurvedRoad : public testing_support::HeadlessEngine {
 protected:
  // GameInput is static state that outlives a test, so it is cleared on both sides: a pedal left
  // pressed by one test would drive the vehicle of the next.
  void SetUp() override { game::GameInput::ZeroAll(); }
  void TearDown() override { game::GameInput::ZeroAll(); }
};

// S-bends of 30 m amplitude every 500 m, on flat ground; the bus starts in its lane.
TEST_F(AutopilotOnACurvedRoad, StaysInItsLaneAndSlowsInTheBends) {
  const auto centre = [](float x) { return std::optional<Vec3>(Vec3(x, 0.0f, 30.0f * std::sin(x / 80.0f))); };
  GameObject* ground = engine.CreateGameObject("Ground");
  ground->transform().SetPosition(Vec3(600.0f, -0.5f, 0.0f));
  // The box is centred at y = -0.5 and 1 m thick, so its top lies at y = 0, the height the centre
  // line reports. It spans x from -200 to 1400, beyond the 1100 m at which the drive ends.
  ground->AddComponent<platform::BoxCollider>()->SetSize(Vec3(1600.0f, 1.0f, 400.0f));
  const auto templates = content::VehicleTemplates();
  // The yaw matches the road at the start: the centre line's slope at x = 0 is 30 / 80 = 0.375, an
  // angle of about 20.5 degrees from the x axis toward +z. A yaw of 90 would be due east and start
  // the bus askew in its lane.
  GameObject* bus = engine.Instantiate(templates[0], Vec3(0.0f, 0.1f, 2.0f), platform::math::Euler(0.0f, 90.0f - 20.5f, 0.0f));
  GameObject* pilot_object = engine.CreateGameObject("Autopilot");
  auto* pilot = pilot_object->AddComponent<Autopilot>();
  pilot->centreLine = centre;
  pilot->vehicle = bus->GetComponent<platform::VehicleController>();

  float worst = 0.0f, fastest_in_bend = 0.0f, fastest_on_straight = 0.0f;
  for (int frame = 0; frame < 90 * 60 && bus->transform().position().x < 1100.0f; ++frame) {
    Step();
    const Vec3 p = bus->transform().position();
    // The lane is measured along z and not square to the road. On the steepest slope, 0.375, the
    // sideways distance is about 0.94 of this value, so the check is slightly stricter than a true
    // lateral one.
    const float lane_z = centre(p.x)->z + 2.0f;
    // Frames up to 120 are left out, so that the drop from 0.1 m and the first steering
    // corrections do not count as leaving the lane.
    if (frame > 120) worst = std::max(worst, std::abs(p.z - lane_z));
    // The second derivative of the centre line stands in for its curvature. It peaks at 30 / 6400,
    // about 0.0047, where the slope is zero and the approximation is exact. Above 0.004 therefore
    // picks out the middle of a bend, below 0.001 the stretch around a crossing of the axis.
    const float curvature = std::abs(30.0f / (80.0f * 80.0f) * std::sin(p.x / 80.0f));
    const float speed = pilot->vehicle->forwardSpeed();
    if (curvature > 0.004f) fastest_in_bend = std::max(fastest_in_bend, speed);
    if (curvature < 0.001f) fastest_on_straight = std::max(fastest_on_straight, speed);
  }
  EXPECT_GT(bus->transform().position().x, 1000.0f) << "it got along the road";
  EXPECT_LT(worst, 1.5f) << "within its 4 m lane all the way";
  // The distance check above gives this comparison its footing: within 1000 m the road has bend
  // peaks near x = 126, 377, 628 and 880, so both maxima have been sampled.
  EXPECT_LT(fastest_in_bend, fastest_on_straight);
}

// A street like the city's: straight, paved 5 m either side of the centre line, with the ground
// 0.35 m lower beyond and walls 14 m out; each vehicle stands in the eastbound lane facing east,
// as at every spawn point, and is to go west.
class AutopilotInACityStreet : public AutopilotOnACurvedRoad {};

TEST_F(AutopilotInACityStreet, EveryVehicleTurnsRoundInLegsWhereOneTurnDoesNotFitAndDrivesOffInItsLane) {
  constexpr float kPavedHalfWidth = 5.0f;
  constexpr float kWallOffset = 14.0f;
  const auto box = [&](const Vec3& centre, const Vec3& size) {
    GameObject* object = engine.CreateGameObject("Street");
    object->transform().SetPosition(centre);
    object->AddComponent<platform::BoxCollider>()->SetSize(size);
  };
  // The tops follow from centre plus half the height: this wide slab ends at -0.85 + 0.5 = -0.35,
  // the paved one below at 0, which makes the 0.35 m kerb.
  box(Vec3(0.0f, -0.85f, 0.0f), Vec3(600.0f, 1.0f, 100.0f));
  box(Vec3(0.0f, -0.5f, 0.0f), Vec3(600.0f, 1.0f, 2.0f * kPavedHalfWidth));
  // The walls are 10 m thick, so their centres sit 5 m further out than kWallOffset to put the
  // inner faces at 14 m.
  for (const float side : {-1.0f, 1.0f}) box(Vec3(0.0f, 4.0f, side * (kWallOffset + 5.0f)), Vec3(600.0f, 8.0f, 10.0f));

  const auto templates = content::VehicleTemplates();
  for (std::size_t i = 0; i < templates.size(); ++i) {
    SCOPED_TRACE(templates[i].name);
    GameObject* vehicle = engine.Instantiate(templates[i], Vec3(0.0f, 0.1f, 2.0f), platform::math::Euler(0.0f, 90.0f, 0.0f));
    GameObject* pilot_object = engine.CreateGameObject("Autopilot");
    auto* pilot = pilot_object->AddComponent<Autopilot>();
    pilot->centreLine = [](float x) { return std::optional<Vec3>(Vec3(x, 0.0f, 0.0f)); };
    pilot->vehicle = vehicle->GetComponent<platform::VehicleController>();
    // Minus one asks for travel toward -x while the vehicle faces +x, so the pilot must turn round
    // first. Its left lane is then at z = -2, the value expected below.
    pilot->travelDirection = -1.0f;

    for (int frame = 0; frame < 180 * 60 && vehicle->transform().position().x > -150.0f; ++frame) Step();
    const Vec3 p = vehicle->transform().position();
    EXPECT_LT(p.x, -150.0f) << "it got round and away to the west";
    EXPECT_NEAR(p.z, -2.0f, 1.0f) << "in the westbound lane";
    // The vehicle's own forward axis turned into world space: an x below -0.95 means it points
    // within about 18 degrees of due west, so it cannot have got there by reversing.
    EXPECT_LT(platform::math::Rotate(vehicle->transform().rotation(), Vec3(0.0f, 0.0f, 1.0f)).x, -0.95f);
    // The next vehicle starts at the same spot, so the pilot and its vehicle both go before it is
    // made. The pilot's last pedal and steering amounts sit in static state and would otherwise
    // carry over to the next vehicle.
    engine.Destroy(pilot_object);
    engine.Destroy(vehicle);
    game::GameInput::ZeroAll();
    Step();
  }
}

// The tile's four-way junction on flat ground (its signals as on a tile, moved so that the road
// surface lies at y = 0 along z = 0), the bus in the eastbound lane 90 m before it while its
// approach is red: it stops short of the stop line, waits, and drives on at green.
TEST_F(AutopilotOnACurvedRoad, StopsAtARedSignalAndGoesOnAtGreen) {
  constexpr float kJunction = content::kTileJunctions[0].x;
  const content::TileRoad road(1);
  GameObject* ground = engine.CreateGameObject("Ground");
  ground->transform().SetPosition(Vec3(kJunction, -0.5f, 0.0f));
  ground->AddComponent<platform::BoxCollider>()->SetSize(Vec3(600.0f, 1.0f, 200.0f));
  GameObject* tile = engine.CreateGameObject("Terrain 1");
  tile->transform().SetPosition(Vec3(0.0f, -road.CentreAt(kJunction).y, -road.CentreAt(kJunction).z));
  auto* lights = content::BuildTileSignals(engine, *tile, road, std::make_shared<platform::Material>())
                     ->GetComponent<game::TrafficLightManager>();
  const auto templates = content::VehicleTemplates();
  GameObject* bus = engine.Instantiate(templates[0], Vec3(kJunction - 90.0f, 0.1f, 2.0f), platform::math::Euler(0.0f, 90.0f, 0.0f));
  auto* pilot = engine.CreateGameObject("Autopilot")->AddComponent<Autopilot>();
  pilot->centreLine = [](float x) { return std::optional<Vec3>(Vec3(x, 0.0f, 0.0f)); };
  pilot->vehicle = bus->GetComponent<platform::VehicleController>();
  Step(2);
  auto* four_way = lights->PerempatanKiri->transform().Find("Perempatan")->gameObject().GetComponent<game::Perempatan>();
  four_way->timer = 13.0f;  // approach 2's green: approach 1, from the west, has 36 s of red to come

  // Positions are those of the vehicle's transform, while the rule concerns its nose, so half the
  // chassis length is added to the position before it is compared with the line.
  const float front = pilot->vehicle->tuning().chassisSize.z * 0.5f;
  const float line = kJunction - content::kStopLine;
  float nearest = 1e9f;
  // The wait ends when the junction's timer gives green to approach 1, the one the bus comes from.
  for (int frame = 0; frame < 60 * 60 && game::Perempatan::GreenAt(four_way->timer) != 1; ++frame) {
    Step();
    nearest = std::min(nearest, line - (bus->transform().position().x + front));
    // Checked inside the loop and fatal, so the test stops at the first frame over the line. The
    // value is a running minimum: rolling back afterwards would not hide an overshoot.
    ASSERT_GT(nearest, 0.0f) << "its front stays behind the stop line at red";
  }
  EXPECT_LT(nearest, 6.0f) << "it drew up to the line";
  EXPECT_EQ(pilot->record->redStops, 1);
  // Less than the 36 s of red, since part of that time passes while the bus still drives up.
  EXPECT_GT(pilot->record->redWaitSeconds, 20.0f);
  for (int frame = 0; frame < 20 * 60 && bus->transform().position().x < kJunction + 40.0f; ++frame) Step();
  EXPECT_GT(bus->transform().position().x, kJunction + 40.0f) << "on at green";
  EXPECT_NEAR(bus->transform().position().z, 2.0f, 1.0f);
  // Still one: passing at green must not be booked as another stop.
  EXPECT_EQ(pilot->record->redStops, 1);
}

// A straight road along +x with a level crossing at x = 200: its sensor holds a traffic blocker
// across the eastbound lane 14 m short of the line, as the tiles' crossings do.
class AutopilotAtACrossing : public AutopilotOnACurvedRoad {
 protected:
  static constexpr float kLine = 200.0f;
  static constexpr float kBlocker = kLine - 14.0f;

  void SetUp() override {
    AutopilotOnACurvedRoad::SetUp();
    GameObject* ground = engine.CreateGameObject("Ground");
    ground->transform().SetPosition(Vec3(300.0f, -0.5f, 0.0f));
    ground->AddComponent<platform::BoxCollider>()->SetSize(Vec3(1000.0f, 1.0f, 100.0f));
    GameObject* crossing = engine.CreateGameObject("Perlintasan KA");
    crossing->transform().SetPosition(Vec3(kLine, 0.0f, 0.0f));
    engine.CreateGameObject("KAclose", &crossing->transform())->SetTag("KAclose");
    sensor = engine.CreateGameObject("Sensor", &crossing->transform());
    GameObject* blocker = engine.CreateGameObject("Penghalang 1", &sensor->transform());
    blocker->SetTag("LampuMerah");
    // The local x of -14 puts the blocker at world x = 186. Its box is 4.8 m wide around z = 2.4
    // and so covers z from 0 to 4.8, the eastbound half of the road only.
    blocker->transform().SetLocalPosition(Vec3(kBlocker - kLine, 1.5f, 2.4f));
    auto* box = blocker->AddComponent<platform::BoxCollider>();
    box->SetSize(Vec3(0.6f, 3.0f, 4.8f));
    // As a trigger it is something to detect, not an obstacle that holds a vehicle back; a vehicle
    // that ignores it drives through.
    box->SetIsTrigger(true);
    // Inactive means open. The blocker is a child of the sensor, so switching the sensor switches
    // the blocker with it.
    sensor->SetActive(false);
    bus = engine.Instantiate(content::VehicleTemplates()[0], Vec3(0.0f, 0.1f, 2.0f), platform::math::Euler(0.0f, 90.0f, 0.0f));
    pilot = engine.CreateGameObject("Autopilot")->AddComponent<Autopilot>();
    pilot->centreLine = [](float x) { return std::optional<Vec3>(Vec3(x, 0.0f, 0.0f)); };
    pilot->vehicle = bus->GetComponent<platform::VehicleController>();
  }
  float Front() const { return bus->transform().position().x + pilot->vehicle->tuning().chassisSize.z * 0.5f; }

  // These point to objects that belong to the engine; SetUp fills them in, and the tests never
  // delete them.
  GameObject* sensor = nullptr;
  GameObject* bus = nullptr;
  Autopilot* pilot = nullptr;
};

TEST_F(AutopilotAtACrossing, StopsShortOfAClosedCrossingAndGoesOnWhenItOpens) {
  // Closed as the bus comes up to speed, well before it gets there.
  int frame = 0;
  // The three loops share one frame counter, so the limits are totals for the test and not for
  // each phase. This one ends with the nose at x = 66, 120 m before the blocker.
  for (; frame < 60 * 60 && Front() < kBlocker - 120.0f; ++frame) Step();
  sensor->SetActive(true);
  float stood = 0.0f, furthest = -1e9f;
  for (; frame < 60 * 60 && stood < 5.0f; ++frame) {
    Step();
    furthest = std::max(furthest, Front());
    // Standing time adds up over frames and is not reset by a twitch. Counting starts only after
    // the approach, so the standstill at the start of the drive does not add to it.
    if (std::abs(pilot->vehicle->forwardSpeed()) < 0.1f) stood += 1.0f / 60.0f;
  }
  EXPECT_GE(stood, 5.0f) << "it stood at the crossing";
  EXPECT_LT(furthest, kBlocker) << "short of the blocker";
  EXPECT_EQ(pilot->record->closedStops, 1);
  sensor->SetActive(false);
  for (; frame < 90 * 60 && Front() < kLine + 50.0f; ++frame) Step();
  EXPECT_GT(Front(), kLine + 50.0f) << "on over once it opened";
  EXPECT_EQ(pilot->record->closedStops, 1);
}

TEST_F(AutopilotAtACrossing, ACrossingThatClosesTooCloseToStopForIsDrivenOver) {
  for (int frame = 0; frame < 60 * 60 && Front() < kBlocker - 12.0f; ++frame) Step();
  // The premise of the test: from 15 m/s, stopping within the remaining 12 m would take 15 * 15 /
  // 24, more than 9 m/s² of braking, so driving on is the right choice.
  ASSERT_GT(pilot->vehicle->forwardSpeed(), 15.0f);
  sensor->SetActive(true);
  float slowest = 1e9f;
  for (int frame = 0; frame < 10 * 60 && Front() < kLine + 20.0f; ++frame) {
    Step();
    slowest = std::min(slowest, pilot->vehicle->forwardSpeed());
  }
  EXPECT_GT(Front(), kLine + 20.0f) << "over the line, not standing on it";
  // The lowest speed over the whole passage, which also rules out braking hard and then changing
  // its mind.
  EXPECT_GT(slowest, 10.0f);
  EXPECT_EQ(pilot->record->closedStops, 0);
}

// The drive scene with the game's vehicle list.
class AutopilotDrive : public drive_testing::DriveScene {
 protected:
  void LoadPlayWithVehicles() {
    // The list is assigned inside the scene build, before the play scene runs. ManagerIn searches
    // the build's root objects because gm() finds nothing until the scene is loaded.
    engine.scenes().Register("PlayVehicles", platform::BuildAtOnce([](platform::SceneBuild& build) {
                               content::BuildPlayScene(build.engine());
                               ManagerIn(build)->Vehicle = content::VehicleTemplates();
                             }));
    LoadPlay("PlayVehicles");
  }
};

TEST_F(AutopilotDrive, SatuToDuaConfirmsThePromptArrivesAndTakesTheWageOnce) {
  Route("Satu", 1, "Dua", 2);
  LoadPlayWithVehicles();
  GameObject* pilot_object = engine.CreateGameObject("Autopilot");
  // The drive ends in another scene; without this the pilot would go with the play scene before it
  // could finish its record.
  engine.DontDestroyOnLoad(pilot_object);
  auto* pilot = pilot_object->AddComponent<Autopilot>();
  pilot->centreLine = content::RoadCentreAt;
  const auto record = pilot->record;
  const bool finished = StepUntil([&] { return record->finished; }, 60 * 60 * 6);
  ASSERT_TRUE(finished);
  EXPECT_TRUE(record->arrived);
  EXPECT_EQ(record->wage, 500);
  // The profile starts with 5000, so 5500 shows that the wage of 500 was paid in exactly once.
  EXPECT_EQ(platform::PlayerPrefs::GetInt("Currency"), 5500);
  EXPECT_EQ(record->tiles, (std::vector<int>{1, 2}));
  EXPECT_EQ(record->promptsConfirmed, 1);
  EXPECT_EQ(record->offRoadSeconds, 0.0f) << "a wheel on the road all the way";
  bool menu = false;
  for (const platform::Scene* scene : engine.scenes().loadedScenes()) menu = menu || scene->name() == "Menu";
  EXPECT_TRUE(menu);
}

}  // namespace
