// The dashboard and the vehicle extras in the real drive scene: the dials, the winch, the ruts.

#include <cmath>
#include <string>

#include <SDL.h>

#include "content/tiles/tile_verge.hpp"
#include "content/vehicles/vehicle_extras.hpp"
#include "cameras/camera_controller.hpp"
#include "controls/driver_controller_script.hpp"
#include "controls/ruta_wheel_deformer.hpp"
#include "controls/speedo_meter.hpp"
#include "controls/transmisi.hpp"
#include "controls/winch_script.hpp"
#include "drive_fixture.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/terrain_deformer.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "support/sdl_events.hpp"

namespace drive_testing {
namespace {

using platform::Vec3;

// Needle angles compare modulo a full turn (a transform keeps 0..360).
float Turn(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }

class CabinDash : public DriveScene {
 protected:
  void SetUp() override {
    DriveScene::SetUp();
    Route("Satu", 1, "Dua", 2);
    // The input object is shared by the whole process, so keys still held from another test are
    // dropped before and after each one. The route is stored here because it has to be in the
    // profile before a test calls LoadPlay.
    platform::Input::Current().Reset();
  }
  void TearDown() override {
    platform::Input::Current().Reset();
    DriveScene::TearDown();
  }

  GameObject* Player() const { return gm()->player.get(); }
  game::SpeedoMeter* Dashboard() const { return Player()->transform().Find("Dashboard")->gameObject().GetComponent<game::SpeedoMeter>(); }
  // Passes on the null of Gauge(), so a test can assert that the gauge exists before using it.
  game::SpeedoMeter* HudGauge() const {
    GameObject* gauge = Gauge();
    return gauge ? gauge->GetComponent<game::SpeedoMeter>() : nullptr;
  }
  GameObject* Gauge() const {
    // The gauge is looked up as a sibling of the top menu panel through the transforms, which also
    // finds it while it is hidden, as the driver's view test needs.
    platform::Transform* found = gm()->PanelTopMenu->transform().parent()->Find("Speedo");
    return found ? &found->gameObject() : nullptr;
  }
  game::winchScript* Winch() const { return Player()->GetComponentInChildren<game::winchScript>(); }
  platform::Transform* Post(int n) const {
    GameObject* post = engine.Find("Tiang Winch " + std::to_string(n));
    return post ? &post->transform() : nullptr;
  }
  // Puts the vehicle at rest at a point, level and heading east, out of gear.
  void PlaceVehicle(const Vec3& at) {
    platform::RigidBody* body = gm()->vehicleController->body();
    body->transform().SetPositionAndRotation(at, platform::math::Euler(0.0f, 90.0f, 0.0f));
    // Moving the body keeps its motion, so both velocities are cleared; otherwise it would go on
    // rolling or spinning from the new place.
    body->SetVelocity(Vec3(0.0f));
    body->SetAngularVelocity(Vec3(0.0f));
    if (auto* gears = engine.FindObjectOfType<game::Transmisi>()) {
      gears->buttonN();
      // The hand brake button is pressed only while the brake is on, so that the vehicle ends up
      // free to be pulled by the winch or pushed by a set velocity.
      if (gears->isHandbrake) gears->tombolHandbrake();
    }
  }
  void Key(SDL_Keycode key, bool down) { platform::Input::Current().HandleSdlEvent(testing_support::KeyEvent(key, down)); }
  // One frame of `seconds` (physics steps of 1/50 s: none, one or several).
  void Frame(float seconds) {
    // The engine runs before the input moves on to its next frame. A key event fed just before
    // this call is thus still a fresh press while the scripts run, and no longer one in the
    // following frame.
    engine.Frame(seconds);
    platform::Input::Current().BeginFrame(seconds);
  }
};

TEST_F(CabinDash, SpeedNeedlesPointAtTheSpeedOnTheCabinDialsAndTheHudGauge) {
  LoadPlay();
  ASSERT_NE(HudGauge(), nullptr);
  // Angles between the dial's ends are linear in speed: 60 km/h stands 60/140 of the sweep from
  // the start. Beyond the scale the needle rests at the nearer end, so 200 gives the end angle and
  // -20 the start angle.
  const float sweep = content::kDialEndAngle - content::kDialStartAngle;
  struct Case {
    float kmh;
    float angle;
  };
  for (game::SpeedoMeter* meter : {Dashboard(), HudGauge()}) {
    for (const Case c : {Case{0.0f, content::kDialStartAngle}, Case{60.0f, content::kDialStartAngle + sweep * 60.0f / 140.0f},
                         Case{content::kDialMaxSpeed, content::kDialEndAngle}, Case{200.0f, content::kDialEndAngle},
                         Case{-20.0f, content::kDialStartAngle}}) {
      EXPECT_FLOAT_EQ(meter->SpeedNeedleAngle(c.kmh), c.angle) << c.kmh << " km/h";
    }
  }
  // Driving at 60 km/h, both needles show it in the next frame.
  PlaceVehicle(Player()->transform().position());
  // Body velocity is in metres a second: 60 / 3.6 is about 16.7.
  gm()->vehicleController->body()->SetVelocity(Vec3(60.0f / 3.6f, 0.0f, 0.0f));
  Step();
  for (game::SpeedoMeter* meter : {Dashboard(), HudGauge()}) {
    EXPECT_NEAR(meter->currentSpeed, 60.0f, 2.0f);
    // The needle is compared with the angle for the speed the meter itself read, so the tolerance
    // above on the speed does not loosen this check. Turn makes -30 and 330 equal, for example.
    EXPECT_NEAR(Turn(meter->needleSpeed->transform().localEulerAngles().z), Turn(meter->SpeedNeedleAngle(meter->currentSpeed)), 0.05f);
  }
  EXPECT_EQ(HudGauge()->SpeedText->text, std::to_string(std::lround(HudGauge()->currentSpeed)));
}

TEST_F(CabinDash, TheHudGaugeShowsInEveryViewButTheDriversWhereTheCabinDialsRead) {
  LoadPlay();
  auto* camera = engine.FindObjectOfType<game::CameraController>();
  ASSERT_NE(camera, nullptr);
  camera->CameraSopir();
  Step(2);
  EXPECT_FALSE(Gauge()->activeSelf());
  camera->CameraFollow();
  Step(2);
  EXPECT_TRUE(Gauge()->activeSelf());
}

TEST_F(CabinDash, WindingInPullsTheVehicleTowardItsAnchor) {
  LoadPlay();
  platform::Transform* post = Post(1);
  ASSERT_NE(post, nullptr);
  // Ten metres short of the post, on the road beside the lay-by.
  PlaceVehicle(Vec3(post->position().x - 10.0f, Player()->transform().position().y, Player()->transform().position().z));
  // Lets the suspension settle first, so that its movement is not taken for a pull of the cable.
  Step(30);
  game::winchScript* winch = Winch();
  winch->Hook(post);
  EXPECT_TRUE(winch->lineRenderer->enabled());
  const float before = platform::math::Distance(winch->transform().position(), post->position());
  // Left alone, the vehicle stands; wound in for four seconds, it comes toward the post.
  Step(60);
  EXPECT_NEAR(platform::math::Distance(winch->transform().position(), post->position()), before, 0.05f);
  Key(SDLK_u, true);
  Step(240);
  const float after = platform::math::Distance(winch->transform().position(), post->position());
  EXPECT_LT(after, before - 0.5f);
  // The winch's own cable length has to follow the vehicle. If it stayed long, the cable would be
  // slack after the pull.
  EXPECT_NEAR(winch->lastDistance, after, 0.5f) << "the cable shortens with the pull";
  Key(SDLK_u, false);
}

TEST_F(CabinDash, TheWinchReleaseIsReadOncePerFrameHoweverManyPhysicsStepsItHolds) {
  LoadPlay();
  platform::Transform* post = Post(1);
  ASSERT_NE(post, nullptr);
  game::winchScript* winch = Winch();
  // A frame with no physics step, with one, and with three.
  for (const float seconds : {0.004f, 1.0f / 50.0f, 3.0f / 50.0f}) {
    winch->Hook(post);
    Frame(1.0f / 60.0f);
    // Captured only after hooking, so the count covers this release alone.
    platform::LogCapture log;
    Key(SDLK_BACKSPACE, true);
    Frame(seconds);
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "break"), 1u) << seconds << " s";
    EXPECT_FALSE(winch->anchor) << seconds << " s";
    EXPECT_FALSE(winch->lineRenderer->enabled());
    // The key must come up again, or the next round's key down would not be a new press.
    Key(SDLK_BACKSPACE, false);
    Frame(1.0f / 60.0f);
  }
}

TEST_F(CabinDash, WheelsPressRutsIntoTheVergeOnlyWhileTheyTouchIt) {
  LoadPlay();
  GameObject* verge = engine.Find("Verge");
  ASSERT_NE(verge, nullptr);
  auto* ground = verge->GetComponent<platform::TerrainCollider>();
  const content::TileVergeLayout& layout = content::TileVergeLayout::Current();
  const Vec3 middle = verge->transform().position() + Vec3((layout.toX - layout.fromX) * 0.4f, 0.0f, 3.0f);
  // The dirt's height summed over every sample: a rut anywhere lowers it.
  const auto lowest = [&] {
    // Adding the samples in the same order gives the identical sum while none has changed, which
    // is why the check in the air can ask for exact equality.
    double sum = 0.0;
    for (int z = 0; z < ground->rows(); ++z) {
      for (int x = 0; x < ground->columns(); ++x) sum += ground->HeightAt(x, z);
    }
    return sum;
  };
  // Same speed, high in the air over the dirt: nothing is pressed.
  const double untouched = lowest();
  PlaceVehicle(middle + Vec3(0.0f, 6.0f, 0.0f));
  for (int i = 0; i < 20; ++i) {
    // Set again before each step: this also wipes the fall speed gathered so far, so the vehicle
    // hardly sinks from its 6 m during the 20 steps.
    gm()->vehicleController->body()->SetVelocity(Vec3(4.0f, 0.0f, 0.0f));
    Step();
  }
  bool any_grounded = false;
  for (auto* wheel : Player()->GetComponentsInChildren<platform::WheelCollider>()) any_grounded |= wheel->isGrounded();
  // Fatal, because with a wheel on the ground the next check would prove nothing.
  ASSERT_FALSE(any_grounded);
  EXPECT_EQ(lowest(), untouched) << "a wheel in the air pressed a rut";
  // Put down on the dirt and rolling: the ground sinks under the wheels.
  PlaceVehicle(middle + Vec3(0.0f, 0.3f, 0.0f));
  Step(30);
  for (int i = 0; i < 40; ++i) {
    gm()->vehicleController->body()->SetVelocity(Vec3(4.0f, 0.0f, 0.0f));
    Step();
  }
  EXPECT_LT(lowest(), untouched - 0.5) << "ruts, over the samples they pressed";
  const auto* presser = Player()->GetComponentInChildren<game::Ruta_Wheel_Deformer>();
  ASSERT_NE(presser, nullptr);
  // The deformer has found the verge by itself from the ground under its wheel; the test never
  // assigns it.
  EXPECT_EQ(presser->terrain.get(), verge->GetComponent<platform::TerrainDeformer>());
}

TEST_F(CabinDash, TheDriverFigureSteersWithTheHorizontalAxis) {
  LoadPlay();
  auto* driver = Player()->GetComponentInChildren<game::DriverControllerScript>();
  ASSERT_NE(driver, nullptr);
  ASSERT_TRUE(driver->animator);
  Frame(1.0f / 60.0f);
  // The axis from -1 to 1 is mapped to 0 to 1 for the animator, so 0.5 means straight ahead and
  // steering left lowers it.
  EXPECT_FLOAT_EQ(driver->animator->GetFloat("Steer"), 0.5f);
  platform::Transform* left_arm = driver->transform().Find("LenganKiri");
  const float straight = left_arm->localEulerAngles().x;
  Key(SDLK_a, true);
  // Half a second with the key held, as the steering needs some frames to move over.
  for (int i = 0; i < 30; ++i) Frame(1.0f / 60.0f);
  EXPECT_LT(driver->animator->GetFloat("Steer"), 0.2f);
  EXPECT_GT(std::fabs(left_arm->localEulerAngles().x - straight), 5.0f) << "the left arm moves down the rim";
  Key(SDLK_a, false);
}

}  // namespace
}  // namespace drive_testing
