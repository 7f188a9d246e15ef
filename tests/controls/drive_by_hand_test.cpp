// Driving the first tile by hand: with the keyboard alone, and with the mouse on the
// on-screen controls alone, as a player at a desk would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "controls/game_input.hpp"
#include "controls_fixture.hpp"

namespace {

using controls_testing::CentreOf;
using controls_testing::LaneError;
using controls_testing::PlayControls;
using controls_testing::WantedSteer;
using platform::Vec2;

using DriveByHand = PlayControls;

TEST_F(DriveByHand, KeyboardAloneKeepsTheLaneAlongTheRoad) {
  LoadWithMode("Setir");
  const platform::Transform& body = gm()->player->transform();
  const float start = body.position().x;
  SDL_Keycode steering = SDLK_UNKNOWN;
  bool gas = false;
  float worst = 0.0f;
  for (int frame = 0; frame < 45 * 60; ++frame) {
    std::vector<SDL_Event> events;
    // Gas up to about 45 km/h, then coast: W tapped as a player would.
    const bool want_gas = vehicle().forwardSpeed() < 12.5f;
    if (want_gas != gas) events.push_back(Key(SDLK_w, want_gas));
    gas = want_gas;
    // Steer toward the lane's middle ahead: a key is held while the wheel is short of the
    // turn wanted, and let go once it is there.
    const float short_of = WantedSteer(body, 0.6f) - game::Setir::GetInput();
    const SDL_Keycode want = short_of > 0.03f ? SDLK_d : short_of < -0.03f ? SDLK_a : SDLK_UNKNOWN;
    if (want != steering) {
      if (steering != SDLK_UNKNOWN) events.push_back(Key(steering, false));
      if (want != SDLK_UNKNOWN) events.push_back(Key(want, true));
      steering = want;
    }
    Frame(events);
    if (frame > 120) worst = std::max(worst, std::abs(LaneError(body)));
  }
  EXPECT_GT(body.position().x - start, 350.0f) << "it got along the road";
  EXPECT_LT(worst, 1.8f) << "within its lane all the way";
}

TEST_F(DriveByHand, MouseAloneHoldsTheGasAndTurnsTheWheel) {
  LoadWithMode("Setir");
  const platform::Transform& body = gm()->player->transform();
  const float start = body.position().x;
  const Vec2 gas = CentreOf(engine, "TombolGas");
  Frame({Mouse(SDL_MOUSEMOTION, gas), Mouse(SDL_MOUSEBUTTONDOWN, gas)});
  EXPECT_EQ(game::GameInput::accelAmount, 1.0f);
  Frames(240);
  Frame({Mouse(SDL_MOUSEBUTTONUP, gas)});
  EXPECT_EQ(game::GameInput::accelAmount, 0.0f);
  EXPECT_GT(body.position().x - start, 10.0f) << "the pedal held by the mouse drove it";

  // Grab the wheel at its top and drag a quarter turn clockwise.
  const Vec2 centre = wheel().wheelCenter;
  Frame({Mouse(SDL_MOUSEMOTION, centre + Vec2(0.0f, 100.0f)), Mouse(SDL_MOUSEBUTTONDOWN, centre + Vec2(0.0f, 100.0f))});
  EXPECT_TRUE(wheel().isPressed());
  for (int i = 1; i <= 6; ++i) {
    const float a = 15.0f * i * 3.14159265f / 180.0f;
    Frame({Mouse(SDL_MOUSEMOTION, centre + Vec2(std::sin(a), std::cos(a)) * 100.0f)});
  }
  EXPECT_NEAR(game::Setir::wheelAngle, 90.0f, 0.5f);
  Frame();
  EXPECT_NEAR(car().Steer, 0.18f, 0.002f);
  Frame({Mouse(SDL_MOUSEBUTTONUP, centre + Vec2(100.0f, 0.0f))});
  EXPECT_FALSE(wheel().isPressed());
  Frames(9);
  EXPECT_EQ(game::Setir::wheelAngle, 0.0f) << "let go, it springs back";
}

}  // namespace
