/*
 * Feeds mouse, wheel and finger events frame by frame to a camera that orbits a target at the
 * origin, and checks its angles, speeds and distance. A drag gives a turning speed that carries on
 * after release and fades, while a pinch eases the distance and the wheel changes it at once.
 * Pitch is held to 0 to 50 degrees and distance to 3 to 15. A press that begins on a screen
 * control blocks both turning and zooming. The input state is shared by the process, so it is
 * reset before and after each case.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "content/ui_builder.hpp"
#include "garage/camera_menu.hpp"
#include "platform/input/input.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/vector.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "support/window_fed_engine.hpp"
#include "support/sdl_events.hpp"
#include "support/window_events.hpp"

namespace {

using game::CameraMenu;
using platform::Input;
using platform::Vec3;

// Window pixels, y down as SDL gives them (the window is 1280×720).
using testing_support::Finger;
using testing_support::Mouse;
SDL_Event Wheel(int notches) { return testing_support::MouseWheel(notches); }

// A camera orbiting a point at the origin, with a button in the top-left corner of the screen.
class ShowroomCamera : public testing_support::WindowFedEngine {
 protected:
  void SetUp() override {
    input().Reset();
    input().SetWindowSize({1280, 720});
    engine.CreateGameObject("EventSystem")->AddComponent<platform::ui::EventSystem>();
    platform::GameObject* canvas = engine.CreateGameObject("Canvas");
    canvas->AddComponent<platform::ui::Canvas>();
    // Anchored to the top-left corner, this gives the control that the blocking case presses; the
    // other cases press well away from it.
    content::ButtonAt(engine, "Tombol", canvas, {0, 1}, {100, -100}, {200, 200}, "B", [] {});
    platform::GameObject* centre = engine.CreateGameObject("Target");
    platform::GameObject* eye = engine.CreateGameObject("Camera");
    // The view is set before the component is added, because the camera takes its starting angles
    // from it.
    eye->transform().SetRotation(platform::math::Euler(20.0f, 30.0f, 0.0f));
    camera = eye->AddComponent<CameraMenu>();
    camera->target = &centre->transform();
    // One frame without input lets the camera take its place before a case reads it.
    Frame();
  }
  void TearDown() override { input().Reset(); }

  static Input& input() { return Input::Current(); }
  /// One frame with these input events.

  CameraMenu* camera = nullptr;
};

TEST_F(ShowroomCamera, StartsFromTheCameraViewAtItsDistance) {
  EXPECT_NEAR(camera->rotationXAxis, 20.0f, 1e-3f);
  EXPECT_NEAR(camera->rotationYAxis, 30.0f, 1e-3f);
  const Vec3 eye = camera->transform().position();
  EXPECT_NEAR(platform::math::Magnitude(eye), 5.0f, 1e-3f);
  // It looks at the target.
  EXPECT_NEAR(platform::math::Dot(camera->transform().forward(), -eye / 5.0f), 1.0f, 1e-4f);
}

TEST_F(ShowroomCamera, ADragTurnsItAndTheTurnDiesAway) {
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, 640, 400)});
  for (int x = 650; x <= 700; x += 10) Frame({Mouse(SDL_MOUSEMOTION, x, 400)});
  Frame({Mouse(SDL_MOUSEBUTTONUP, 700, 400)});
  EXPECT_GT(camera->velocityX, 0.0f);
  const float yaw = camera->rotationYAxis;
  EXPECT_GT(yaw, 30.0f);
  // These frames carry no input, so what yaw still gains comes from the speed left after release.
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_NEAR(camera->velocityX, 0.0f, 1e-3f);
  EXPECT_GT(camera->rotationYAxis, yaw);
  // Each move is weighed by the frame it took, so a short flick is a part of a turn.
  EXPECT_LT(camera->rotationYAxis - 30.0f, 120.0f);
}

TEST_F(ShowroomCamera, PitchStaysWithinZeroToFiftyDegrees) {
  // Dragging down raises the pitch. Thirty moves of 40 pixels are far more than the range needs,
  // so the final value must equal the bound exactly. The second pass starts from the 50 that the
  // first one left.
  for (const int direction : {1, -1}) {
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 640, 360)});
    int y = 360;
    for (int i = 0; i < 30; ++i) {
      y += direction * 40;  // SDL y grows downwards
      Frame({Mouse(SDL_MOUSEMOTION, 640, y)});
      EXPECT_GE(camera->rotationXAxis, 0.0f);
      EXPECT_LE(camera->rotationXAxis, 50.0f);
    }
    Frame({Mouse(SDL_MOUSEBUTTONUP, 640, y)});
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(camera->rotationXAxis, direction > 0 ? 50.0f : 0.0f);
  }
}

TEST_F(ShowroomCamera, APinchDrivesTheDistanceTowardsABoundNeverBeyond) {
  struct Pinch {
    float from;  // finger spacing as a fraction of the window width
    float to;
    float bound;
  };
  for (const Pinch& pinch : {Pinch{0.1f, 0.3f, 3.0f}, Pinch{0.4f, 0.35f, 15.0f}}) {
    camera->distance = 5.0f;
    // Each finger sits this far from the middle, so going from 0.1 to 0.3 widens the gap from 0.2
    // to 0.6 of the width. Spreading brings the camera nearer and closing sends it away.
    Frame({Finger(SDL_FINGERDOWN, 1, 0.5f - pinch.from, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.5f + pinch.from, 0.5f)});
    float previous = camera->distance;
    for (int i = 1; i <= 60; ++i) {
      const float spacing = pinch.from + (pinch.to - pinch.from) * static_cast<float>(i) / 60.0f;
      Frame({Finger(SDL_FINGERMOTION, 1, 0.5f - spacing, 0.5f), Finger(SDL_FINGERMOTION, 2, 0.5f + spacing, 0.5f)});
      EXPECT_GE(camera->distance, 3.0f);
      EXPECT_LE(camera->distance, 15.0f);
      // The distance may pause but must not turn back from its bound.
      EXPECT_LE(std::abs(camera->distance - pinch.bound), std::abs(previous - pinch.bound) + 1e-5f);
      previous = camera->distance;
    }
    // From 5 towards 3 this asks for less than 3.4 after 60 frames, and towards 15 for more than
    // 13.
    EXPECT_LT(std::abs(camera->distance - pinch.bound), 0.2f * std::abs(5.0f - pinch.bound)) << "most of the way in a second";
    Frame({Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), Finger(SDL_FINGERUP, 2, 0.5f, 0.5f)});
  }
}

TEST_F(ShowroomCamera, TheMouseWheelChangesTheDistanceDirectlyWithinTheBounds) {
  camera->distance = 8.0f;
  // A notch is one unit, and positive notches go nearer: 8 - 2 = 6, then 6 + 3 = 9. Forty notches
  // either way stop at 15 and 3.
  Frame({Wheel(2)});
  EXPECT_FLOAT_EQ(camera->distance, 6.0f);
  Frame({Wheel(-3)});
  EXPECT_FLOAT_EQ(camera->distance, 9.0f);
  Frame({Wheel(-40)});
  EXPECT_FLOAT_EQ(camera->distance, 15.0f);
  Frame({Wheel(40)});
  EXPECT_FLOAT_EQ(camera->distance, 3.0f);
  // A frame with no wheel event must not apply the last one again.
  Frame();
  EXPECT_FLOAT_EQ(camera->distance, 3.0f);
}

TEST_F(ShowroomCamera, ATouchOnAControlNeitherTurnsNorZooms) {
  // The button covers window pixels (0..200, 0..200) from the top-left.
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 100)});
  Frame({Mouse(SDL_MOUSEMOTION, 150, 120)});
  EXPECT_TRUE(camera->uiBlocking);
  EXPECT_EQ(camera->velocityX, 0.0f);
  EXPECT_EQ(camera->velocityY, 0.0f);
  const float distance = camera->distance;
  // The press is still held on the control, so the wheel is ignored too.
  Frame({Wheel(2)});
  EXPECT_EQ(camera->distance, distance);
  Frame({Mouse(SDL_MOUSEBUTTONUP, 150, 120)});
}

TEST_F(ShowroomCamera, ResetStopsTheTurnAtOnceAndKeepsTheView) {
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, 640, 400)});
  Frame({Mouse(SDL_MOUSEMOTION, 700, 380)});
  Frame({Mouse(SDL_MOUSEBUTTONUP, 700, 380)});
  ASSERT_NE(camera->velocityX, 0.0f);
  // The view is noted before the reset, since the next frame rebuilds the position from the
  // camera's angles and would jump if those no longer matched it.
  const platform::Vec3 view = platform::math::EulerAngles(camera->transform().rotation());
  camera->ResetValues();
  EXPECT_EQ(camera->velocityX, 0.0f);
  EXPECT_EQ(camera->velocityY, 0.0f);
  const platform::Vec3 position = camera->transform().position();
  Frame();
  EXPECT_NEAR(camera->rotationYAxis, view.y, 1e-3f);
  EXPECT_NEAR(platform::math::Distance(camera->transform().position(), position), 0.0f, 1e-3f);
}

TEST_F(ShowroomCamera, AutoRotationKeepsItTurningSlowly) {
  camera->AutoRotate = true;
  const float yaw = camera->rotationYAxis;
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_GT(camera->velocityX, 0.0f);
  // The turning speed is fed all the time but also fades, so it settles below orbitingSpeed.
  EXPECT_LT(camera->velocityX, camera->orbitingSpeed);
  EXPECT_GT(camera->rotationYAxis, yaw + 10.0f);
}

}  // namespace
