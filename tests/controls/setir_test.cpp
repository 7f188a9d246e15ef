// The steering-wheel widget on a bare canvas: 1280×720, one canvas unit per pixel, the wheel
// centred at (200, 190).
#include <gtest/gtest.h>

#include <cmath>

#include "controls/setir.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_layout.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "support/headless_engine.hpp"

namespace {

using game::Setir;
using platform::GameObject;
using platform::Vec2;
namespace ui = platform::ui;

// Y grows upward here, so a point above the centre has the larger y.
const Vec2 kCentre(200.0f, 190.0f);

// A point at `radius` from the centre, at a compass bearing in degrees (0 up, 90 right).
Vec2 At(float bearing, float radius = 100.0f) {
  // Sine goes to x and cosine to y, so bearing 0 points up: At(90) is (300, 190).
  const float r = bearing * 3.14159265f / 180.0f;
  return kCentre + Vec2(std::sin(r), std::cos(r)) * radius;
}

// The angle is static and outlives the widget, so it is zeroed both before and after each test;
// otherwise a wheel left turned would leak into the next one.
class SteeringWheel : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    Setir::wheelAngle = 0.0f;
    events = engine.CreateGameObject("EventSystem")->AddComponent<ui::EventSystem>();
    GameObject* canvas = engine.CreateGameObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    GameObject* image = engine.CreateGameObject("Setir", &canvas->transform());
    image->AddComponent<ui::RectTransform>()->Place(Vec2(0.0f), kCentre, Vec2(270.0f));
    image->AddComponent<ui::Image>();
    wheel = image->AddComponent<Setir>();
    // One frame runs before any test body, so the wheel has already taken its centre from the
    // layout.
    Step();
  }
  void TearDown() override { Setir::wheelAngle = 0.0f; }

  /// Pointer 0 down at `start`, then a move to each point with a frame after each.
  void Drag(Vec2 start, std::initializer_list<Vec2> points) {
    // The pointer is never lifted here: the wheel is still held when a test checks it, and no
    // spring-back mixes into the result.
    events->PointerDown(0, start);
    Step();
    for (Vec2 p : points) {
      events->PointerMove(0, p);
      Step();
    }
  }

  ui::EventSystem* events = nullptr;
  Setir* wheel = nullptr;
};

TEST(SteeringWheelValue, ThousandthsRoundHalfToEvenAndTheAngleRoundsDown) {
  struct Case {
    float angle;
    float input;
    int whole;
  };
  // Input is the angle over 500, rounded to thousandths. The ties show the rounding: 0.25 gives
  // 0.0005 and goes to 0, 0.75 gives 0.0015 and goes to 0.002, 1.25 gives 0.0025 and goes to
  // 0.002. GetAngle floors, so -0.5 becomes -1 and not 0.
  for (const Case& c : {Case{250.0f, 0.5f, 250}, Case{-1.0f, -0.002f, -1}, Case{0.25f, 0.0f, 0}, Case{0.75f, 0.002f, 0},
                        Case{500.0f, 1.0f, 500}, Case{-500.0f, -1.0f, -500}, Case{-0.5f, -0.001f, -1},
                        Case{1.25f, 0.002f, 1}, Case{0.0f, 0.0f, 0}}) {
    Setir::wheelAngle = c.angle;
    EXPECT_FLOAT_EQ(Setir::GetInput(), c.input) << c.angle;
    EXPECT_EQ(Setir::GetAngle(), c.whole) << c.angle;
  }
  // These plain tests have no fixture to reset the static angle.
  Setir::wheelAngle = 0.0f;
}

TEST(SteeringWheelTouch, UnsignedAngleFromStraightUp) {
  struct Case {
    Vec2 point;
    float degrees;
  };
  // Bearings 90 and 270 both read 90, so one reading can't tell left from right. The centre
  // itself, which has no direction, must read 0.
  for (const Case& c : {Case{At(0), 0.0f}, Case{At(90), 90.0f}, Case{At(180), 180.0f}, Case{At(270), 90.0f},
                        Case{At(315), 45.0f}, Case{kCentre, 0.0f}}) {
    EXPECT_NEAR(Setir::TouchAngle(c.point, kCentre), c.degrees, 1e-3f) << c.point.x << "," << c.point.y;
  }
}

TEST_F(SteeringWheel, CentreIsTakenFromTheLaidOutImage) {
  EXPECT_FLOAT_EQ(wheel->wheelCenter.x, kCentre.x);
  EXPECT_FLOAT_EQ(wheel->wheelCenter.y, kCentre.y);
}

TEST_F(SteeringWheel, ReleasedWheelSpringsBackByTheFreeSpeedPerFrame) {
  struct Case {
    float start;
    std::vector<float> frames;  // the angle after each frame
  };
  std::vector<float> from_full;
  // Ten degrees a frame brings full lock to exactly 0 at frame 50. The shorter cases check that
  // the last step stops at 0: 3 goes to 0, not to -7.
  for (int f = 1; f <= 50; ++f) from_full.push_back(500.0f - 10.0f * f);
  for (const Case& c : {Case{500.0f, from_full}, Case{23.0f, {13.0f, 3.0f, 0.0f, 0.0f}},
                        Case{-23.0f, {-13.0f, -3.0f, 0.0f}}, Case{10.0f, {0.0f}}, Case{0.0f, {0.0f}}}) {
    Setir::wheelAngle = c.start;
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      Step();
      EXPECT_FLOAT_EQ(Setir::wheelAngle, c.frames[f]) << "from " << c.start << ", frame " << f + 1;
    }
  }
}

TEST_F(SteeringWheel, ClockwiseDraggingWindsUpToFullLockAndTurnsBackAtOnce) {
  // Eight 45° moves per turn; crossing the vertical line at the top or the bottom adds nothing.
  const std::vector<float> bearings = {67.5f, 112.5f, 157.5f, 202.5f, 247.5f, 292.5f, 337.5f, 22.5f,
                                       67.5f, 112.5f, 157.5f, 202.5f, 247.5f, 292.5f, 337.5f};
  // 157.5 and 202.5 both read 157.5 unsigned, so the fourth move adds nothing and 135 repeats; the
  // same happens at the top with 270. The last move would make 540 and is held at 500.
  const std::vector<float> expected = {45, 90, 135, 135, 180, 225, 270, 270, 315, 360, 405, 405, 450, 495, 500};
  events->PointerDown(0, At(22.5f));
  Step();
  EXPECT_TRUE(wheel->isPressed());
  for (std::size_t i = 0; i < bearings.size(); ++i) {
    events->PointerMove(0, At(bearings[i]));
    Step();
    EXPECT_NEAR(Setir::wheelAngle, expected[i], 1e-3f) << "move " << i + 1;
  }
  // The 40 degrees turned past the lock are not stored: 500 - 45 is 455, where a stored excess
  // would give 495.
  events->PointerMove(0, At(337.5f - 45.0f));
  Step();
  EXPECT_NEAR(Setir::wheelAngle, 455.0f, 1e-3f) << "back from full lock at once";
  EXPECT_EQ(Setir::GetInput(), 0.91f);
  // Rotated clockwise on screen, opaque while held.
  const platform::Quat shown = wheel->transform().localRotation();
  const platform::Quat wanted = platform::math::Euler(0.0f, 0.0f, -455.0f);
  // A quaternion and its negative are the same rotation, so only the size of the dot product
  // counts.
  EXPECT_NEAR(std::abs(glm::dot(shown, wanted)), 1.0f, 1e-5f);
  ui::CanvasLayout::Compute(*engine.FindObjectOfType<ui::Canvas>(), Vec2(1280.0f, 720.0f));
  const Vec2 up = wheel->wheelRect->toCanvas().y;  // the image's top, 455° = 95° clockwise
  // Comparing with the vector's own length leaves the image size out of it; the sine of 95° is
  // about 0.996.
  EXPECT_GT(up.x, 0.9f * glm::length(up));
  EXPECT_FLOAT_EQ(wheel->canvasGroup->alpha(), 1.0f);

  events->PointerUp(0, At(292.5f));
  EXPECT_FALSE(wheel->isPressed());
  Step();
  EXPECT_NEAR(Setir::wheelAngle, 445.0f, 1e-3f);
  EXPECT_FLOAT_EQ(wheel->canvasGroup->alpha(), 0.5f);
}

TEST_F(SteeringWheel, CounterClockwiseDraggingTurnsLeft) {
  // The first move crosses the top and adds nothing; the other two take off 45 each.
  Drag(At(22.5f), {At(337.5f), At(292.5f), At(247.5f)});
  EXPECT_NEAR(Setir::wheelAngle, -90.0f, 1e-3f);
}

TEST_F(SteeringWheel, InsideTheDeadZoneNothingTurnsButTheAngleIsRecorded) {
  Drag(kCentre + Vec2(0.0f, 4.5f), {kCentre + Vec2(4.5f, 0.0f)});  // 6.4 px apart: a drag
  EXPECT_EQ(Setir::wheelAngle, 0.0f);
  EXPECT_NEAR(wheel->wheelTempAngle, 90.0f, 1e-3f);
  events->PointerMove(0, kCentre + Vec2(100.0f, -1.0f));
  Step();
  // From the 90° recorded inside, not from the 0° of the press.
  EXPECT_NEAR(Setir::wheelAngle, Setir::TouchAngle(kCentre + Vec2(100.0f, -1.0f), kCentre) - 90.0f, 1e-3f);
}

TEST_F(SteeringWheel, ATapWithoutDraggingLetsGo) {
  Setir::wheelAngle = 100.0f;
  events->PointerDown(0, At(45.0f));
  Step();
  EXPECT_TRUE(wheel->isPressed());
  events->PointerUp(0, At(45.0f));
  Step();
  EXPECT_FALSE(wheel->isPressed());
  // Two frames have run but only one step of 10 is gone, so the wheel held still while pressed.
  EXPECT_FLOAT_EQ(Setir::wheelAngle, 90.0f) << "springing back again";
}

TEST_F(SteeringWheel, NotInteractableAHeldWheelNeitherTurnsNorReturns) {
  wheel->Interactable = false;
  Setir::wheelAngle = 100.0f;
  // An interactable wheel would gain 90 from these moves, and a released one would lose 10 a
  // frame.
  Drag(At(22.5f), {At(67.5f), At(112.5f)});
  EXPECT_EQ(Setir::wheelAngle, 100.0f);
}

TEST_F(SteeringWheel, ControlsTurnTheReleasedWheelAtKeySpeedButAFingerWins) {
  wheel->TurnToward(1.0f);
  Step();
  EXPECT_NEAR(Setir::wheelAngle, 800.0f / 60.0f, 1e-3f);
  // At 800 degrees a second, full lock takes 37.5 frames, so 41 in all reach it and test the
  // limit.
  Step(40);
  EXPECT_EQ(Setir::wheelAngle, 500.0f) << "full lock, held there without springing back";
  wheel->TurnToward(-0.5f);
  // From 500 to -250 is 750 degrees, or 56.25 frames; the rest show that the wheel stays at its
  // target.
  Step(60);
  EXPECT_EQ(Setir::wheelAngle, -250.0f);
  events->PointerDown(0, At(22.5f));
  Step();
  events->PointerMove(0, At(67.5f));
  Step();
  EXPECT_NEAR(Setir::wheelAngle, -205.0f, 1e-3f) << "the finger turns it, the keys wait";
  events->PointerUp(0, At(67.5f));
  // Without this the target of -250 would still pull the wheel left once the finger is up, instead
  // of letting it spring from -205 to -195.
  wheel->LetGo();
  Step();
  EXPECT_NEAR(Setir::wheelAngle, -195.0f, 1e-3f);
}

}  // namespace
