// Several fingers on the on-screen controls at once, in each control mode: the gas held by one
// finger, the steering worked by another (the wheel, the arrow buttons or the tilt) and the
// handbrake by a third, all honoured in the same frames; a finger lifted off one control lets
// go of that control only.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "controls/game_input.hpp"
#include "controls/transmisi.hpp"
#include "controls_fixture.hpp"

namespace {

using controls_testing::CentreOf;
using controls_testing::PlayControls;
using platform::Vec2;

constexpr SDL_FingerID kGasFinger = 11, kSteerFinger = 12, kHandbrakeFinger = 13, kStrayFinger = 14;

class SeveralFingers : public PlayControls {
 protected:
  /// A finger event at a window point given with y up (SDL gives fingers in 0..1, y down).
  static SDL_Event Finger(Uint32 type, SDL_FingerID finger, Vec2 point) {
    return testing_support::Finger(type, finger, point.x / 1280.0f, 1.0f - point.y / 720.0f);
  }
  /// Whether the vehicle gets the gas, the handbrake and some steering (sign of `steer`) now.
  void ExpectAllHonoured(float steerSign) {
    EXPECT_EQ(game::GameInput::accelAmount, 1.0f);
    EXPECT_EQ(game::GameInput::handbrakeAmount, 1.0f);
    EXPECT_GT(car().Steer * steerSign, 0.0f);
  }
};

// Wheel mode: one finger on the gas, one turning the wheel a quarter, one on the handbrake.
TEST_F(SeveralFingers, WheelGasAndHandbrakeAtOnceAndEachFingerLetsGoOfItsOwnControl) {
  LoadWithMode("Setir");
  const Vec2 gas = CentreOf(engine, "TombolGas");
  const Vec2 handbrake = CentreOf(engine, "TombolHandbrake");
  const Vec2 centre = wheel().wheelCenter;
  const Vec2 top = centre + Vec2(0.0f, 100.0f);
  // The three go down in one frame.
  Frame({Finger(SDL_FINGERDOWN, kGasFinger, gas), Finger(SDL_FINGERDOWN, kSteerFinger, top),
         Finger(SDL_FINGERDOWN, kHandbrakeFinger, handbrake)});
  EXPECT_TRUE(wheel().isPressed());
  for (int i = 1; i <= 6; ++i) {
    const float a = 15.0f * i * 3.14159265f / 180.0f;
    Frame({Finger(SDL_FINGERMOTION, kSteerFinger, centre + Vec2(std::sin(a), std::cos(a)) * 100.0f)});
  }
  EXPECT_NEAR(game::Setir::wheelAngle, 90.0f, 0.5f);
  Frames(2);
  ExpectAllHonoured(1.0f);

  // A fourth finger tapping the wheel does not take it from the one turning it.
  Frame({Finger(SDL_FINGERDOWN, kStrayFinger, centre + Vec2(-100.0f, 0.0f))});
  Frame({Finger(SDL_FINGERUP, kStrayFinger, centre + Vec2(-100.0f, 0.0f))});
  Frames(2);
  EXPECT_TRUE(wheel().isPressed());
  EXPECT_NEAR(game::Setir::wheelAngle, 90.0f, 0.5f);

  Frame({Finger(SDL_FINGERUP, kHandbrakeFinger, handbrake)});
  EXPECT_EQ(game::GameInput::handbrakeAmount, 0.0f);
  EXPECT_EQ(game::GameInput::accelAmount, 1.0f);
  EXPECT_TRUE(wheel().isPressed());
  EXPECT_NEAR(game::Setir::wheelAngle, 90.0f, 0.5f);

  Frame({Finger(SDL_FINGERUP, kSteerFinger, centre + Vec2(100.0f, 0.0f))});
  EXPECT_FALSE(wheel().isPressed());
  Frames(9);
  EXPECT_EQ(game::Setir::wheelAngle, 0.0f) << "let go, it springs back";
  EXPECT_EQ(game::GameInput::accelAmount, 1.0f) << "the gas finger is still down";

  Frame({Finger(SDL_FINGERUP, kGasFinger, gas)});
  EXPECT_EQ(game::GameInput::accelAmount, 0.0f);
}

// Button mode: the right arrow held with the gas and the handbrake.
TEST_F(SeveralFingers, ArrowGasAndHandbrakeAtOnceAndEachFingerLetsGoOfItsOwnControl) {
  LoadWithMode("Tombol");
  const Vec2 gas = CentreOf(engine, "TombolGas");
  const Vec2 handbrake = CentreOf(engine, "TombolHandbrake");
  const Vec2 right = CentreOf(engine, "TombolKanan");
  Frame({Finger(SDL_FINGERDOWN, kGasFinger, gas), Finger(SDL_FINGERDOWN, kSteerFinger, right),
         Finger(SDL_FINGERDOWN, kHandbrakeFinger, handbrake)});
  EXPECT_EQ(game::GameInput::steerAmount, 1.0f);
  Frames(3);
  ExpectAllHonoured(1.0f);

  Frame({Finger(SDL_FINGERUP, kSteerFinger, right)});
  EXPECT_EQ(game::GameInput::steerAmount, 0.0f);
  EXPECT_EQ(game::GameInput::accelAmount, 1.0f);
  EXPECT_EQ(game::GameInput::handbrakeAmount, 1.0f);

  Frame({Finger(SDL_FINGERUP, kHandbrakeFinger, handbrake)});
  EXPECT_EQ(game::GameInput::handbrakeAmount, 0.0f);
  EXPECT_EQ(game::GameInput::accelAmount, 1.0f);

  Frame({Finger(SDL_FINGERUP, kGasFinger, gas)});
  EXPECT_EQ(game::GameInput::accelAmount, 0.0f);
}

// Tilt mode: the device tilted left steers while two fingers hold the gas and the handbrake.
TEST_F(SeveralFingers, TiltGasAndHandbrakeAtOnceAndEachFingerLetsGoOfItsOwnControl) {
  LoadWithMode("Tilt");
  const Vec2 gas = CentreOf(engine, "TombolGas");
  const Vec2 handbrake = CentreOf(engine, "TombolHandbrake");
  Frame({testing_support::Accelerometer(-0.5f), Finger(SDL_FINGERDOWN, kGasFinger, gas),
         Finger(SDL_FINGERDOWN, kHandbrakeFinger, handbrake)});
  Frames(3);
  ExpectAllHonoured(-1.0f);

  Frame({Finger(SDL_FINGERUP, kHandbrakeFinger, handbrake)});
  Frames(2);
  EXPECT_EQ(game::GameInput::handbrakeAmount, 0.0f);
  EXPECT_EQ(game::GameInput::accelAmount, 1.0f);
  EXPECT_LT(car().Steer, 0.0f) << "the tilt still steers";

  Frame({Finger(SDL_FINGERUP, kGasFinger, gas)});
  EXPECT_EQ(game::GameInput::accelAmount, 0.0f);
}

// The window losing the focus with three fingers down lifts all three: back in the drive,
// nothing is held that the player no longer holds.
TEST_F(SeveralFingers, LosingTheFocusLiftsEveryFinger) {
  LoadWithMode("Setir");
  const Vec2 gas = CentreOf(engine, "TombolGas");
  const Vec2 handbrake = CentreOf(engine, "TombolHandbrake");
  const Vec2 top = wheel().wheelCenter + Vec2(0.0f, 100.0f);
  Frame({Finger(SDL_FINGERDOWN, kGasFinger, gas), Finger(SDL_FINGERDOWN, kSteerFinger, top),
         Finger(SDL_FINGERDOWN, kHandbrakeFinger, handbrake)});
  ASSERT_EQ(game::GameInput::accelAmount, 1.0f);
  ASSERT_TRUE(wheel().isPressed());
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Frame({lost});
  EXPECT_EQ(game::GameInput::accelAmount, 0.0f);
  EXPECT_EQ(game::GameInput::handbrakeAmount, 0.0f);
  EXPECT_FALSE(wheel().isPressed());
  EXPECT_EQ(platform::Input::Current().touchCount(), 3) << "lifted this frame, as cancelled touches";
  Frame();
  EXPECT_EQ(platform::Input::Current().touchCount(), 0);
}

}  // namespace
