// The ferry of the first tile with the real bus in the drive scene: aboard from the west landing,
// across, and off at the east landing; and no tile change while aboard.

#include <gtest/gtest.h>

#include <string>

#include "content/tiles/tile_ferry.hpp"
#include "content/vehicles/vehicle_list.hpp"
#include "drive/drive_fixture.hpp"
#include "platform/kits/waypoint_mover.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/ui/ui.hpp"
#include "stops/kapal_walk.hpp"
#include "stops/stop_stats.hpp"

namespace {

using platform::GameObject;
using platform::Vec3;
using Layout = content::TileFerryLayout;

// Frames the crossing may take at most: some 80 m at 4 m/s, with room to spare.
constexpr int kCrossingFrames = 40 * 60;

// Each test gets a play scene that is already loaded, then calls Board() to reach the state it
// starts from. The helpers go through gm() and engine.Find at each call and keep no pointers of
// their own.
class Ferry : public drive_testing::DriveScene {
 protected:
  // CarID() is virtual and is called here rather than in a constructor, so a derived fixture's
  // choice is in force. The vehicle number and the route are stored before LoadPlay runs, and the
  // builder fills in the vehicle templates as the scene is made.
  void SetUp() override {
    DriveScene::SetUp();
    platform::PlayerPrefs::SetInt("CarID", CarID());
    Route("Satu", 1, "Dua", 2);
    engine.scenes().Register("PlayVehicles", platform::BuildAtOnce([](platform::SceneBuild& build) {
                               content::BuildPlayScene(build.engine());
                               ManagerIn(build)->Vehicle = content::VehicleTemplates();
                             }));
    LoadPlay("PlayVehicles");
  }

  virtual int CarID() const { return 0; }
  GameObject* Boat() const { return engine.Find("Terrain 1/Penyeberangan/Kapal"); }
  GameObject* Player() const { return gm()->player.get(); }
  // An unset button reference counts as not shown, and so does a button whose parent is hidden.
  static bool Shown(const platform::Ref<GameObject>& button) { return button && button->activeInHierarchy(); }

  // The bus standing still on the deck, over the zone, facing across.
  void StandOnTheDeck() {
    GameObject* boat = Boat();
    ASSERT_NE(boat, nullptr);
    // The vehicle is placed 0.3 above the boat's origin and takes the boat's rotation, so it drops
    // onto the deck facing the way the boat faces. Moving the transform does not stop the body,
    // hence the zeroed velocities and the brake before the steps in which it settles.
    Player()->transform().SetPositionAndRotation(boat->transform().position() + Vec3(0.0f, 0.3f, 0.0f), boat->transform().rotation());
    auto* body = Player()->GetComponent<platform::RigidBody>();
    body->SetVelocity(Vec3(0.0f));
    body->SetAngularVelocity(Vec3(0.0f));
    game::GameInput::VehicleBrake(1.0f);
    Step(20);
  }
  void Board() {
    // A fatal assertion in a helper returns only from that helper, so the wrapper is needed to end
    // Board() as well when the boat is not found.
    ASSERT_NO_FATAL_FAILURE(StandOnTheDeck());
    ASSERT_TRUE(Shown(gm()->ButtonKapal));
    ASSERT_TRUE(platform::ui::Press(engine, "ButtonKapal"));
    ASSERT_TRUE(game::KapalWalk::Aboard(*Player()));
  }
  // This is also true before boarding, so it means a finished crossing only once Board() has
  // succeeded.
  bool Landed() const { return !game::KapalWalk::Aboard(*Player()); }
};

// Every vehicle of the list, the city bus to the pickup.
class FerryCrossing : public Ferry, public ::testing::WithParamInterface<int> {
 protected:
  int CarID() const override { return GetParam(); }
};

TEST_P(FerryCrossing, SetsTheVehicleDownAtTheFarLandingUprightAndUnderControl) {
  ASSERT_NO_FATAL_FAILURE(Board());
  // The start is taken after boarding, so the distances below measure the ride and not the placing
  // on the deck.
  const Vec3 start = Player()->transform().position();
  // 300 frames are 5 seconds at 60 a second. At 4 m/s that is 20 m at most, so the 10 m asked for
  // leaves room for a slow start.
  Step(300);
  EXPECT_GT(Player()->transform().position().x, start.x + 10.0f) << "the vehicle rides with the ferry";
  EXPECT_FALSE(Shown(gm()->ButtonKapal)) << "the zone has sunk";
  ASSERT_TRUE(StepUntil([&] { return Landed(); }, kCrossingFrames));

  const Vec3 landed = Player()->transform().position();
  // The crossing runs along x: the landing is checked against the berth in x, while z may drift
  // from the start by no more than half a metre.
  EXPECT_NEAR(landed.x, Layout::kEastBerth, 1.5f);
  EXPECT_NEAR(landed.z - start.z, 0.0f, 0.5f);
  EXPECT_EQ(Player()->scene(), gm()->gameObject().scene()) << "back in the drive scene";
  EXPECT_EQ(game::StopStats::Of(engine).ferryCrossings, 1);
  // A body left kinematic would ignore engine and brakes, and the drive off the ramp below would
  // fail.
  EXPECT_FALSE(Player()->GetComponent<platform::RigidBody>()->isKinematic());

  // Off the ramp under its own power, upright, onto the east landing.
  game::GameInput::VehicleBrake(0.0f);
  Tap(SDLK_4);
  game::GameInput::VehicleAccel(0.6f);
  Step(240);
  game::GameInput::VehicleAccel(0.0f);
  game::GameInput::VehicleBrake(1.0f);
  Step(120);
  // The y part of the rotated up vector is the cosine of the tilt, so 0.98 allows a lean of about
  // 11 degrees.
  const Vec3 up = platform::math::Rotate(Player()->transform().rotation(), Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_GT(up.y, 0.98f);
  const Vec3 off = Player()->transform().position();
  EXPECT_GT(off.x, landed.x + 8.0f) << "it drives off forward";
  EXPECT_NEAR(off.y, landed.y, 0.6f) << "on the landing, level with the deck";
}

// The values are the CarID of each run; SetUp reads them through the overridden CarID().
INSTANTIATE_TEST_SUITE_P(EveryVehicle, FerryCrossing, ::testing::Values(0, 1, 2, 3));

TEST_F(Ferry, ATileEndSensorReachedAboardWaitsUntilTheFerryHasLanded) {
  ASSERT_NO_FATAL_FAILURE(Board());
  GameObject* sensor = engine.Find("Terrain 1/Sensor2");
  ASSERT_NE(sensor, nullptr);
  // The sensor is reported by a direct call, because the vehicle cannot drive to it while it
  // stands on the ferry.
  Player()->GetComponent<game::SpawnManager>()->SensorPassed(*sensor);
  gm()->TombolNextMap();
  // 150 frames are 2.5 seconds, well short of the crossing. The Aboard check below confirms that
  // the missing prompt was seen during the ride and not after it.
  Step(150);
  EXPECT_FALSE(Shown(gm()->PanelLoadingMap)) << "no prompt aboard";
  EXPECT_FALSE(TileLoaded("Terrain 2"));
  EXPECT_TRUE(game::KapalWalk::Aboard(*Player()));
  ASSERT_TRUE(StepUntil([&] { return Landed(); }, kCrossingFrames));
  // The request made aboard is kept and not dropped: nothing asks again here, yet the prompt must
  // appear within two seconds of landing.
  EXPECT_TRUE(StepUntil([&] { return Shown(gm()->PanelLoadingMap); }, 120)) << "the prompt once landed";
  EXPECT_TRUE(TileLoaded("Terrain 1"));
}

}  // namespace
