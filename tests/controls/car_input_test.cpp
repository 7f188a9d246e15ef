// The input adapter on the player's vehicle in the real drive scene: one frame is one physics
// step here, and every value is read back from the vehicle physics it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "controls/game_input.hpp"
#include "controls_fixture.hpp"
#include "drive/spawn_manager.hpp"
#include "platform/log/log.hpp"
#include "platform/ui/ui.hpp"

namespace {

using controls_testing::PlayControls;
using platform::GameObject;
using platform::PlayerPrefs;

using CarInputInPlay = PlayControls;

/// The device tilted sideways by `g` (x of the accelerometer), the screen still facing up.
SDL_Event Tilt(float g) { return testing_support::Accelerometer(g); }

TEST_F(CarInputInPlay, ButtonModeSteersTowardTheAmountByATenthPerStep) {
  LoadWithMode("Tombol");
  ASSERT_TRUE(platform::ui::Hold(engine, "TombolKanan"));
  for (int step = 1; step <= 10; ++step) {
    Frame();
    EXPECT_NEAR(car().Steer, 0.1f * step, 1e-5f) << step;
    EXPECT_EQ(vehicle().steerInput(), car().Steer);
  }
  EXPECT_EQ(car().Steer, 1.0f) << "full lock on the tenth step";
  ASSERT_TRUE(platform::ui::Release(engine, "TombolKanan"));
  Frame();
  EXPECT_NEAR(car().Steer, 0.9f, 1e-5f);
}

TEST_F(CarInputInPlay, PedalsRampPerStepToFullAndBack) {
  LoadWithMode("Setir");
  struct Case {
    const char* control;
    float game::CarInput::*value;
    float (platform::VehicleController::*applied)() const;
    float step;
    int steps;
  };
  for (const Case& c : {Case{"TombolGas", &game::CarInput::Accell, &platform::VehicleController::throttleInput, 0.02f, 50},
                        Case{"TombolRem", &game::CarInput::Brake, &platform::VehicleController::brakeInput, 0.3f, 4}}) {
    ASSERT_TRUE(platform::ui::Hold(engine, c.control));
    for (int step = 1; step < c.steps; ++step) {
      Frame();
      EXPECT_NEAR(car().*c.value, c.step * step, 1e-4f) << c.control << " step " << step;
    }
    Frame();
    EXPECT_EQ(car().*c.value, 1.0f) << c.control << " reaches 1 on step " << c.steps;
    EXPECT_EQ((vehicle().*c.applied)(), 1.0f) << c.control;
    ASSERT_TRUE(platform::ui::Release(engine, c.control));
    Frames(c.steps - 1);
    EXPECT_GT(car().*c.value, 0.0f) << c.control << " is not back yet";
    Frame();
    EXPECT_EQ(car().*c.value, 0.0f) << c.control << " is back after as many steps";
  }
}

TEST_F(CarInputInPlay, TiltModeFollowsTheAccelerometerUnclamped) {
  LoadWithMode("Tilt");
  Frame({Tilt(1.3f)});
  EXPECT_NEAR(car().Steer, 0.1f, 1e-5f);
  Frames(11);
  EXPECT_NEAR(car().Steer, 1.2f, 1e-4f);
  Frame();
  EXPECT_NEAR(car().Steer, 1.3f, 1e-5f) << "an x of 1.3 g is passed on as it is";
  EXPECT_NEAR(vehicle().steerInput(), 1.3f, 1e-5f);
}

TEST_F(CarInputInPlay, TiltWithoutSensorOrKeysReadsLevelAndTheTiltKeysLeanIt) {
  // assets/input/bindings.json: the tilt keys lean the simulated device by 2 g a second, to 1 g.
  constexpr float kRate = 2.0f;
  constexpr float kMax = 1.0f;
  const platform::Input& input = platform::Input::Current();
  LoadWithMode("Tilt");
  Frame();
  EXPECT_EQ(input.acceleration().x, 0.0f);
  EXPECT_EQ(car().Steer, 0.0f);
  Frame({Key(SDLK_d, true)});
  for (int frame = 1; frame <= 40; ++frame) {
    Frame();
    const float lean = std::min(kMax, kRate * kFrame * static_cast<float>(frame));
    ASSERT_NEAR(input.acceleration().x, lean, 1e-4f) << frame;
    // Slower than the adapter's 0.1 per step, so the steering keeps up with the lean exactly.
    ASSERT_NEAR(car().Steer, lean, 1e-4f) << frame;
  }
  Frame({Key(SDLK_d, false)});
  Frames(30);
  EXPECT_EQ(input.acceleration().x, 0.0f);
  EXPECT_EQ(car().Steer, 0.0f);
}

TEST_F(CarInputInPlay, ModeIsReadEveryStepAndTheWheelIsTakenWithoutSmoothing) {
  LoadWithMode("Tilt");
  Frame({Tilt(1.0f)});
  Frames(12);
  ASSERT_EQ(car().Steer, 1.0f);
  PlayerPrefs::SetString("Setir", "Setir");
  Frame();
  EXPECT_EQ(car().Steer, 0.0f) << "the centred wheel, at once";
  game::Setir::wheelAngle = 250.0f;
  Frame();
  EXPECT_EQ(car().Steer, 0.5f);
  PlayerPrefs::SetString("Setir", "");
  game::Setir::wheelAngle = -100.0f;
  Frame();
  EXPECT_EQ(car().Steer, -0.2f) << "an empty mode steers with the wheel too";
}

// A vehicle without physics: the adapter and the gear selector have nothing to write into.
TEST_F(CarInputInPlay, NoVehiclePhysicsLogsOneErrorAndTheDriveGoesOn) {
  GameObject* bare = engine.CreateGameObject("Gerobak");
  bare->SetTag("Player");
  bare->AddComponent<game::SpawnManager>();
  bare->AddComponent<game::CarInput>();
  engine.DontDestroyOnLoad(bare);
  platform::LogCapture log;
  LoadWithMode("Tombol");
  ASSERT_TRUE(platform::ui::Press(engine, "TombolP"));
  ASSERT_TRUE(platform::ui::Hold(engine, "TombolRem"));
  ASSERT_TRUE(platform::ui::Hold(engine, "TombolKiri"));
  Frames(120);
  EXPECT_EQ(log.Count(platform::LogLevel::Error, "Player vehicle 'Gerobak' has no vehicle physics component; driving input is ignored"), 1u);
  EXPECT_FALSE(log.Contains("gear")) << "the gear selector stays quiet: the adapter has said it";
  EXPECT_EQ(bare->GetComponent<game::CarInput>()->Brake, 1.0f) << "the adapter still follows the amounts";
}

}  // namespace
