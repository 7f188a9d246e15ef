/*
 * Drives the orbit view with synthetic mouse, finger and wheel events and checks the angles,
 * speeds and distance the controller derives from them. Events enter through Frame, which feeds
 * them to the UI as well as the camera, so a HUD button can claim a touch before it moves the
 * view. Most tests start from a fixture already in orbit around a target at the origin; the wall
 * test builds its own scene because its vehicle needs a collider.
 */
#include <gtest/gtest.h>

#include "camera_fixture.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/scalar.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace {

using camera_testing::CameraRig;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

class OrbitView : public CameraRig {
 protected:
  // The base set-up clears the shared input first. The closing Step lets the controller run one
  // frame in orbit, so tests read settled values.
  void SetUp() override {
    CameraRig::SetUp();
    // A HUD with one button in the top-left corner (window pixels 0..200 × 0..100 from the top).
    engine.CreateGameObject("EventSystem")->AddComponent<platform::ui::EventSystem>();
    GameObject* canvas = engine.CreateGameObject("Canvas");
    canvas->AddComponent<platform::ui::Canvas>();
    GameObject* button = engine.CreateGameObject("Tombol", &canvas->transform());
    // Anchored to the top-left corner, with its centre 100 right and 50 down and a size of 200 by
    // 100, which gives the 0..200 by 0..100 area the touches below rely on.
    button->AddComponent<platform::ui::RectTransform>()->Place(Vec2(0.0f, 1.0f), Vec2(100.0f, -50.0f), Vec2(200.0f, 100.0f));
    button->AddComponent<platform::ui::Image>();
    button->AddComponent<platform::ui::Button>();
    MakeTarget();
    MakeRig();
    controller->CameraOrbit();
    Step();
  }

  // A one-finger drag of (dx, dy) window pixels (y down) starting at (x, y), one frame per event.
  void Drag(int x, int y, int dx, int dy) {
    // The release repeats the end point, so all the movement falls in the middle frame.
    Frame(Mouse(true, x, y));
    Frame(MouseTo(x + dx, y + dy));
    Frame(Mouse(false, x + dx, y + dy));
  }
};

TEST_F(OrbitView, VerticalDragsCannotTiltBelowTwoOrAboveEightyDegrees) {
  const struct {
    int dy;
    float pitch;
  } cases[] = {{-3000, 2.0f}, {3000, 80.0f}, {-3000, 2.0f}};
  // Each case starts from the pitch the one before left, so the third proves that the upper limit
  // can be left again.
  for (const auto& c : cases) {
    Drag(640, 400, 0, c.dy);
    Step(30);
    EXPECT_FLOAT_EQ(controller->Orbit.rotationX, c.pitch) << c.dy;
    EXPECT_NEAR(platform::math::DeltaAngle(0.0f, rig->transform().eulerAngles().x), c.pitch, 1e-3f);
  }
}

TEST_F(OrbitView, DragTurnsAndCoastsToAStopAroundTheTarget) {
  const float yaw = controller->Orbit.rotationY;
  Drag(640, 400, 200, 0);
  // Read after the release, so this is the speed the view coasts with.
  const float speed = controller->Orbit.velocityX;
  EXPECT_GT(speed, 0.0f);
  Step(120);
  EXPECT_LT(controller->Orbit.velocityX, speed * 1e-3f);
  const float turned = controller->Orbit.rotationY - yaw;
  EXPECT_GT(turned, 5.0f);
  // The rig looks at the target from the orbit distance.
  const Vec3 to_target = -rig->transform().position();
  // With the target at the origin, the length of the rig's position is its distance from the
  // target.
  EXPECT_NEAR(glm::length(to_target), controller->Orbit.orbitDistance, 1e-3f);
  EXPECT_NEAR(glm::dot(glm::normalize(to_target), rig->transform().forward()), 1.0f, 1e-4f);
}

TEST_F(OrbitView, PinchDrivesTheDistanceToALimit) {
  // Spreading the fingers zooms in toward the minimum, closing them out toward the maximum.
  const struct {
    // Half the gap between the fingers, as a fraction of the window width: 0.05 puts them at 0.45
    // and 0.55, 0.45 puts them at 0.05 and 0.95.
    float from, to;
    float limit;
  } cases[] = {{0.05f, 0.45f, 3.0f}, {0.45f, 0.05f, 50.0f}};
  constexpr int kFrames = 300;
  for (const auto& c : cases) {
    Frame(Finger(SDL_FINGERDOWN, 1, 0.5f - c.from, 0.6f), Finger(SDL_FINGERDOWN, 2, 0.5f + c.from, 0.6f));
    float spread = c.from;
    for (int i = 1; i <= kFrames; ++i) {
      spread = c.from + (c.to - c.from) * static_cast<float>(i) / kFrames;
      Frame(Finger(SDL_FINGERMOTION, 1, 0.5f - spread, 0.6f), Finger(SDL_FINGERMOTION, 2, 0.5f + spread, 0.6f));
    }
    Frame(Finger(SDL_FINGERUP, 1, 0.5f - spread, 0.6f), Finger(SDL_FINGERUP, 2, 0.5f + spread, 0.6f));
    EXPECT_NEAR(controller->Orbit.distance, c.limit, 0.5f) << c.from << " to " << c.to;
  }
}

TEST_F(OrbitView, TheMouseWheelSetsTheWantedDistanceWithinItsLimits) {
  Frame(MouseTo(640, 400));
  controller->Orbit.distance = 10.0f;
  const float step = controller->Orbit.wheelZoomStep;
  const struct {
    int notches;
    float distance;
  } cases[] = {{2, 10.0f - 2 * step}, {-3, 10.0f + step}, {-40, 50.0f}, {40, 3.0f}, {0, 3.0f}};
  // The distance carries over: two notches in and three out from 10 leave 10 + step. Reaching both
  // limits in 40 notches without touching 3 in the first case needs a step between 1.175 (47 / 40)
  // and 3.5 (7 / 2).
  for (const auto& c : cases) {
    Frame(testing_support::MouseWheel(c.notches));
    EXPECT_FLOAT_EQ(controller->Orbit.distance, c.distance) << c.notches;
  }
  // Over a HUD control the wheel leaves the view alone.
  Frame(MouseTo(40, 30));
  // The notches go outward because the distance is already at its minimum, where zooming in would
  // change nothing even if the wheel were heard.
  Frame(testing_support::MouseWheel(-2));
  EXPECT_FLOAT_EQ(controller->Orbit.distance, 3.0f);
}

TEST_F(OrbitView, ATouchOverAControlNeitherTurnsNorZooms) {
  const float yaw = controller->Orbit.rotationY;
  const float pitch = controller->Orbit.rotationX;
  // Dragged across the button, never leaving it.
  Drag(40, 30, 120, 50);
  EXPECT_TRUE(controller->Orbit.uiBlocking);
  EXPECT_FLOAT_EQ(controller->Orbit.velocityX, 0.0f);
  EXPECT_FLOAT_EQ(controller->Orbit.velocityY, 0.0f);
  Step(5);
  EXPECT_FLOAT_EQ(controller->Orbit.rotationY, yaw);
  EXPECT_FLOAT_EQ(controller->Orbit.rotationX, pitch);

  const float distance = controller->Orbit.distance;
  // One finger on the button is enough to block the pinch, although the other is in the open.
  Frame(Finger(SDL_FINGERDOWN, 1, 0.05f, 0.05f), Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f));
  Frame(Finger(SDL_FINGERMOTION, 1, 0.06f, 0.06f), Finger(SDL_FINGERMOTION, 2, 0.9f, 0.9f));
  EXPECT_TRUE(controller->Orbit.uiBlocking);
  EXPECT_FLOAT_EQ(controller->Orbit.distance, distance);
}

TEST_F(CameraRig, OrbitStaysOutOfWallsButNotOutOfItsOwnVehicle) {
  GameObject* target = MakeTarget();
  target->AddComponent<platform::RigidBody>()->SetIsKinematic(true);
  target->AddComponent<platform::BoxCollider>()->SetSize(Vec3(2.5f, 3.0f, 10.0f));
  target->AddComponent<platform::VehicleController>();
  GameObject* wall = engine.CreateGameObject("Wall");
  wall->transform().SetPosition(Vec3(0.0f, 0.0f, -8.0f));
  wall->AddComponent<platform::BoxCollider>()->SetSize(Vec3(40.0f, 40.0f, 1.0f));
  MakeRig();
  // Far enough to put the camera beyond the wall, whose near face is at -8 + 0.5 = -7.5. The
  // vehicle's box ends at z = -5, so a camera stopped by it could not pass the -5.5 bound below.
  controller->Orbit.distance = 20.0f;
  controller->CameraOrbit();
  Step(120);
  // Looking along +z from behind: the wall's face at z = -7.5 stops the camera short of it.
  const Vec3 at = rig->transform().position();
  EXPECT_GT(at.z, -7.5f);
  EXPECT_LT(at.z, -5.5f) << "the vehicle's own box does not stop it";

  controller->cameraCollisions = false;
  Step();
  EXPECT_NEAR(glm::length(rig->transform().position()), controller->Orbit.orbitDistance, 1e-3f);
}

}  // namespace
