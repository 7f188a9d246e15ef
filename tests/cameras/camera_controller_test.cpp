/*
 * Puts a camera controller through its Follow, Orbit, Cinematic and Driver modes and checks where
 * the camera stands, where it looks and which controls show. The tests build their scene with
 * MakeTarget and then MakeRig from the CameraRig fixture, change the mode or move the target, and
 * run frames with Step, Frame or PressKey before they look at the result. That order matters: a
 * request only sets the controller's mode, and the next step applies it and notes it in
 * m_prevMode. Checks on the view itself therefore come after a step.
 */
#include <gtest/gtest.h>

#include <functional>

#include "camera_fixture.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/scalar.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"

namespace {

using camera_testing::CameraRig;
using Mode = game::CameraController::Mode;
using platform::GameObject;
using platform::Vec3;

TEST_F(CameraRig, KeyCFourTimesFromFollowGoesRoundAndShowsTheLooksOnlyInDriver) {
  MakeTarget();
  MakeRig();
  Step();
  ASSERT_EQ(controller->mode, Mode::Follow);
  const struct {
    Mode mode;
    bool looks;
  } expected[] = {{Mode::Orbit, false}, {Mode::Cinematic, false}, {Mode::Driver, true}, {Mode::Follow, false}};
  // The row order is the cycle itself. mode is what was asked for and m_prevMode what has been
  // applied, so their agreement after one press shows that the key is read before the view is
  // switched.
  for (const auto& step : expected) {
    PressKey(SDLK_c);
    EXPECT_EQ(controller->mode, step.mode);
    EXPECT_EQ(controller->m_prevMode, step.mode) << "applied in the same frame step";
    EXPECT_EQ(looks->activeSelf(), step.looks);
  }
  // If a held key counted in each frame, these three steps would go on through Orbit and Cinematic
  // to Driver.
  Step(3);
  EXPECT_EQ(controller->mode, Mode::Follow) << "a held key steps once";
}

TEST_F(CameraRig, JoystickButtonsByNameStepToTheNextMode) {
  MakeTarget();
  MakeRig();
  // The first pad seen is "joystick 1", the second "joystick 2".
  Frame(PadAxis(21), PadAxis(22));
  // The ids 21 and 22 are not the joystick numbers; those follow the order in which the pads were
  // seen. Button 10 counts only on the first pad and button 7 only on the second, so the last two
  // rows swap them and expect no change.
  const struct {
    SDL_JoystickID pad;
    int button;
    bool steps;
  } cases[] = {{21, 10, true}, {22, 7, true}, {21, 7, false}, {22, 10, false}};
  for (const auto& c : cases) {
    // The mode carries over from case to case, so each case compares with the mode just before its
    // own press. The release afterwards makes the next press a new one.
    const Mode before = controller->mode;
    Frame(PadButton(c.pad, c.button, true));
    Frame(PadButton(c.pad, c.button, false));
    EXPECT_EQ(controller->mode != before, c.steps) << "pad " << c.pad << " button " << c.button;
  }
}

TEST_F(CameraRig, ModeButtonsTakeEffectAtTheNextStep) {
  GameObject* target = MakeTarget(Vec3(5.0f, 0.0f, 0.0f));
  MakeRig();
  Step();
  // The call changes mode at once, while the mirrors, the looks and the camera wait for the
  // controller's step. Code that reads them straight after a mode button still sees the old view.
  controller->CameraSopir();
  EXPECT_EQ(controller->mode, Mode::Driver);
  EXPECT_FALSE(mirrors->activeSelf()) << "nothing happens before the controller's step";
  EXPECT_FALSE(looks->activeSelf());
  Step();
  EXPECT_TRUE(mirrors->activeSelf()) << "the mirrors show in the driver's view";
  const Vec3 at = rig->transform().position();
  EXPECT_NEAR(glm::distance(at, eye->transform().position()), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 85.0f);

  controller->CameraOrbit();
  Step();
  EXPECT_FALSE(mirrors->activeSelf());

  // Follow keeps the field of view the driver's view left.
  controller->CameraFollow();
  Step(5);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 85.0f);
  // The distance shows that the camera has really left the driver's seat, so the unchanged field
  // of view is not just a sign of a view that never switched.
  EXPECT_GT(glm::distance(rig->transform().position(), target->transform().position()), 5.0f);
}

TEST_F(CameraRig, TheLookButtonsShowExactlyInTheDriverViewHoweverItWasChosen) {
  MakeTarget();
  MakeRig();
  Step();
  using Choose = std::function<void()>;
  // Driver is three places after Follow in the cycle, so the ways that step forward do it three
  // times. NextCameraMode runs three times with no step between, so it must count on from the
  // requested mode, not from the applied one.
  const struct {
    const char* how;
    Choose driver;
  } ways[] = {
      {"CameraSopir", [this] { controller->CameraSopir(); }},
      {"key C", [this] { for (int i = 0; i < 3; ++i) PressKey(SDLK_c); }},
      {"NextCameraMode (as --camera driver)", [this] { for (int i = 0; i < 3; ++i) controller->NextCameraMode(); }},
  };
  const struct {
    const char* how;
    Choose away;
  } leaves[] = {
      {"CameraFollow", [this] { controller->CameraFollow(); }},
      {"CameraOrbit", [this] { controller->CameraOrbit(); }},
      {"key C", [this] { PressKey(SDLK_c); }},
  };
  for (const auto& way : ways) {
    for (const auto& leave : leaves) {
      // Each of the nine pairs starts from Follow; from another mode, three steps forward would
      // not end in Driver.
      controller->CameraFollow();
      Step();
      ASSERT_FALSE(looks->activeSelf());
      way.driver();
      Step();
      // The test stops here if the driver's view was not reached, since the looks would then be
      // hidden after leaving without ever having been shown.
      ASSERT_EQ(controller->m_prevMode, Mode::Driver) << way.how;
      EXPECT_TRUE(looks->activeSelf()) << "shown after " << way.how;
      leave.away();
      Step();
      EXPECT_NE(controller->m_prevMode, Mode::Driver);
      EXPECT_FALSE(looks->activeSelf()) << "hidden after " << way.how << " then " << leave.how;
    }
  }
}

TEST_F(CameraRig, LeavingTheDriverViewWhileLookingAsideTurnsTheLookBack) {
  MakeTarget();
  MakeRig();
  controller->CameraSopir();
  Step();
  // The look is turned the full 40 degrees and checked first, so the zero after leaving proves a
  // return. DeltaAngle gives the signed shortest difference, which keeps an angle reported as
  // 359.999 close to 0.
  look->KeKanan();
  Step(25);
  ASSERT_NEAR(platform::math::DeltaAngle(0.0f, look->transform().localEulerAngles().y), 40.0f, 1e-3f);
  // The look buttons go with the view, so their release may never come.
  controller->CameraFollow();
  Step();
  EXPECT_NEAR(platform::math::DeltaAngle(0.0f, look->transform().localEulerAngles().y), 0.0f, 1e-3f);
  EXPECT_FALSE(look->isRotating);
}

TEST_F(CameraRig, DriverViewWithoutEyePointSitsOnTheTargetAndWithNothingStaysPut) {
  GameObject* target = MakeTarget(Vec3(2.0f, 1.0f, 3.0f));
  target->transform().SetRotation(platform::math::Euler(0.0f, 30.0f, 0.0f));
  // The eye point goes before the rig is made, so the driver's view has to fall back on the
  // target's own position and rotation.
  engine.Destroy(eye);
  MakeRig();
  controller->CameraSopir();
  Step();
  EXPECT_NEAR(glm::distance(rig->transform().position(), target->transform().position()), 0.0f, 1e-4f);
  EXPECT_NEAR(platform::math::Angle(rig->transform().rotation(), target->transform().rotation()), 0.0f, 0.01f);

  // The rig is moved away from the target's last place, so staying put can be told from sitting on
  // a remembered position.
  rig->transform().SetPosition(Vec3(9.0f));
  engine.Destroy(target);
  Step(2);
  EXPECT_EQ(rig->transform().position(), Vec3(9.0f));
}

TEST_F(CameraRig, ANewTargetBringsItsViewSettings) {
  MakeTarget();
  MakeRig();
  Step();
  EXPECT_FLOAT_EQ(controller->Follow.distance, 12.0f);
  EXPECT_FLOAT_EQ(controller->Orbit.distance, 12.0f);

  GameObject* other = engine.CreateGameObject("Other");
  auto* view = other->AddComponent<game::VehicleView>();
  view->viewDistance = 20.0f;
  view->viewHeight = 6.0f;
  other->transform().SetPosition(Vec3(100.0f, 0.0f, 0.0f));
  // Only the pointer is exchanged; the controller has to notice the new target in its next step
  // and take over its VehicleView. Without the reset of the last position, the chase would smooth
  // across the gap of 100 from the old target.
  controller->player = &other->transform();
  Step();
  EXPECT_FLOAT_EQ(controller->Follow.distance, 20.0f);
  EXPECT_FLOAT_EQ(controller->Follow.height, 6.0f);
  EXPECT_EQ(controller->Follow.m_smoothLastPos, Vec3(100.0f, 0.0f, 0.0f)) << "the mode was reset onto the new target";
}

// The target's way of facing, flat, as a unit vector.
Vec3 Facing(float yaw) { return platform::math::Rotate(platform::math::Euler(0.0f, yaw, 0.0f), platform::math::kForward); }

TEST_F(CameraRig, FollowTurnsWithTheMotionForwardAndStaysBehindTheFacingWhenSlowOrReversing) {
  // After a while heading east at speed, the target turns to `facing` and moves along
  // `moveYaw` at `speed`; the view settles on `wantedYaw` and stays behind the target's nose.
  const struct {
    // The wanted yaw is the direction of motion when the target drives forward at speed, otherwise
    // its facing. Sliding at 60 while facing 90 is only 30 degrees off the nose, so 60 wins.
    // Moving at 270 while facing 90 is straight backwards, so the view keeps 90 and does not swing
    // round to the front.
    const char* what;
    float facing, moveYaw, speed, wantedYaw;
  } cases[] = {
      {"driving on east", 90.0f, 90.0f, 10.0f, 90.0f},
      {"sliding wide of its nose, forward", 90.0f, 60.0f, 10.0f, 60.0f},
      {"backing up", 90.0f, 270.0f, 5.0f, 90.0f},
      {"backing up fast, turned", 45.0f, 225.0f, 12.0f, 45.0f},
      {"creeping sideways, turned north", 0.0f, 90.0f, 1.5f, 0.0f},
      {"standing, turned south-west", 225.0f, 0.0f, 0.0f, 225.0f},
  };
  for (const auto& c : cases) {
    GameObject* target = MakeTarget();
    MakeRig();
    target->transform().SetRotation(platform::math::Euler(0.0f, 90.0f, 0.0f));
    Step();
    // These 60 frames give the smoothing a settled eastward heading, which the second part of the
    // case then has to overcome.
    for (int i = 0; i < 60; ++i) {
      target->transform().SetPosition(target->transform().position() + Vec3(10.0f * kFrame, 0.0f, 0.0f));
      Step();
    }
    target->transform().SetRotation(platform::math::Euler(0.0f, c.facing, 0.0f));
    // The target is set by hand to a new position each frame, its speed times the frame time
    // further on. The 240 frames let the smoothed angle settle to within the tolerances below.
    for (int i = 0; i < 240; ++i) {
      target->transform().SetPosition(target->transform().position() + Facing(c.moveYaw) * (c.speed * kFrame));
      Step();
    }
    EXPECT_NEAR(platform::math::DeltaAngle(controller->Follow.m_smoothTargetAngle, c.wantedYaw), 0.0f, 1.0f) << c.what;
    EXPECT_NEAR(platform::math::DeltaAngle(rig->transform().eulerAngles().y, c.wantedYaw), 0.0f, 3.0f) << c.what;
    // Behind the target's nose, at the wanted height.
    const Vec3 offset = rig->transform().position() - target->transform().position();
    // A negative dot product means that the offset from target to camera points against the
    // target's facing.
    EXPECT_LT(glm::dot(offset, Facing(c.facing)), 0.0f) << c.what << ": the view must not face the target's front";
    EXPECT_NEAR(offset.y, 4.0f, 1e-3f) << c.what;
    engine.Destroy(target);
    engine.Destroy(rig);
    engine.Destroy(looks);
    Step();
  }
}

TEST_F(CameraRig, SnapBehindPutsTheChaseAndOrbitViewsStraightBehindAMovedTarget) {
  const Mode modes[] = {Mode::Follow, Mode::Orbit};
  for (const Mode m : modes) {
    GameObject* target = MakeTarget();
    MakeRig();
    target->transform().SetRotation(platform::math::Euler(0.0f, 90.0f, 0.0f));
    controller->mode = m;
    Step(30);
    // In the orbit view the snap has to override this angle, or the camera would stay at 250
    // degrees instead of turning to the target's new 0.
    controller->Orbit.rotationY = 250.0f;  // a player's own turn
    Step();
    // Moved by hand far away, facing north, then the snap the rescue asks for.
    target->transform().SetPositionAndRotation(Vec3(500.0f, 0.0f, 300.0f), platform::math::Euler(0.0f, 0.0f, 0.0f));
    controller->SnapBehind();
    Step();
    EXPECT_EQ(controller->mode, m) << "the view is kept";
    // With the target at x 500 and z 300 facing north along +z, the camera must stand at x close
    // to 500 and z below 295. A single step has to be enough, because a smoothed return over such
    // a distance would still be on its way.
    const Vec3 offset = rig->transform().position() - target->transform().position();
    EXPECT_NEAR(platform::math::DeltaAngle(rig->transform().eulerAngles().y, 0.0f), 0.0f, 0.5f) << static_cast<int>(m);
    EXPECT_NEAR(offset.x, 0.0f, 0.05f) << static_cast<int>(m);
    EXPECT_LT(offset.z, -5.0f) << static_cast<int>(m) << ": straight behind, south of it";
    engine.Destroy(target);
    engine.Destroy(rig);
    engine.Destroy(looks);
    Step();
  }
}

TEST_F(CameraRig, CameraFollowInTheChaseViewStillSnapsBehind) {
  GameObject* target = MakeTarget();
  MakeRig();
  target->transform().SetRotation(platform::math::Euler(0.0f, 90.0f, 0.0f));
  Step(30);
  // Follow is already applied, so the call below changes no mode. The snap must come from the call
  // itself and not from a switch of view.
  ASSERT_EQ(controller->m_prevMode, Mode::Follow);
  target->transform().SetPositionAndRotation(Vec3(-200.0f, 0.0f, 50.0f), platform::math::Euler(0.0f, 270.0f, 0.0f));
  controller->CameraFollow();
  Step();
  const Vec3 offset = rig->transform().position() - target->transform().position();
  EXPECT_NEAR(platform::math::DeltaAngle(rig->transform().eulerAngles().y, 270.0f), 0.0f, 0.5f);
  EXPECT_GT(offset.x, 5.0f) << "behind a target that faces west is east of it";
  EXPECT_NEAR(offset.z, 0.0f, 0.05f);
}

// The angle is 40 at distances 0, 35 and 70, 50 at 140, and within 0.01 of 60 at a million. The
// zero row makes sure that a target on the camera point still gives a finite angle.
TEST(CameraCinematicView, FieldOfViewNarrowsAsTheTargetGetsFar) {
  const struct {
    float distance, fov;
  } cases[] = {{35.0f, 40.0f}, {70.0f, 40.0f}, {140.0f, 50.0f}, {0.0f, 40.0f}, {1.0e6f, 60.0f}};
  for (const auto& c : cases) EXPECT_NEAR(game::CameraCinematic::FieldOfViewAt(c.distance), c.fov, 0.01f) << c.distance;
}

TEST_F(CameraRig, CinematicStandsOnTheNearestPointAndLooksAtTheTarget) {
  GameObject* target = MakeTarget(Vec3(0.0f, 0.0f, 0.0f));
  MakeRig();
  GameObject* points = engine.CreateGameObject("Points");
  auto point = [&](const char* name, const Vec3& at) {
    GameObject* p = engine.CreateGameObject(name, &points->transform());
    p->transform().SetPosition(at);
    return &p->transform();
  };
  platform::Transform* far_point = point("Far", Vec3(0.0f, 5.0f, 200.0f));
  platform::Transform* first = point("Near A", Vec3(35.0f, 0.0f, 0.0f));
  point("Near B", Vec3(-35.0f, 0.0f, 0.0f));
  // The far point is listed first, so taking the first entry would fail. Near A and Near B are
  // both 35 away, and the earlier in the list wins.
  controller->Cinematic.cameraPositions = {far_point, first, &engine.Find("Points/Near B")->transform()};
  EXPECT_EQ(controller->Cinematic.ClosestPosition(target->transform()), first) << "the first of equally near points";

  controller->mode = Mode::Cinematic;
  Step();
  // Entering without a drive controller leaves no points: the last chosen one stays.
  EXPECT_TRUE(controller->Cinematic.cameraPositions.empty());
  EXPECT_EQ(rig->transform().position(), first->position());
  EXPECT_NEAR(glm::dot(rig->transform().forward(), Vec3(-1.0f, 0.0f, 0.0f)), 1.0f, 1e-4f);
  // The field of view moves toward 40 by the frame time each frame.
  const float before = camera->fieldOfView;
  Step();
  // The field of view must start above 40, or the comparison below would hold without any
  // movement. 40 is the angle wanted at this distance of 35.
  EXPECT_LT(camera->fieldOfView, before);
  EXPECT_NEAR(camera->fieldOfView, platform::math::Lerp(before, 40.0f, kFrame), 1e-3f);
}

TEST_F(CameraRig, CinematicTakesTheNearestPointThatSeesTheTargetPastPassingTraffic) {
  GameObject* target = MakeTarget();
  MakeRig();
  // The mode is entered before the points are set, because entering it without a drive controller
  // empties the list.
  controller->mode = Mode::Cinematic;
  Step();
  GameObject* hidden = engine.CreateGameObject("Hidden");
  hidden->transform().SetPosition(Vec3(20.0f, 2.0f, 0.0f));
  GameObject* open = engine.CreateGameObject("Open");
  open->transform().SetPosition(Vec3(-40.0f, 2.0f, 0.0f));
  controller->Cinematic.cameraPositions = {&hidden->transform(), &open->transform()};
  // A fixed wall hides the target from the nearer point; a moving car crosses the other's view.
  GameObject* wall = engine.CreateGameObject("Wall");
  wall->transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
  // The wall reaches from y -10 to 10 at x 10. The line from the hidden point at height 2 down to
  // the target passes there at height 1 and is blocked.
  wall->AddComponent<platform::BoxCollider>()->SetSize(Vec3(1.0f, 20.0f, 20.0f));
  GameObject* car = engine.CreateGameObject("Car");
  car->transform().SetPosition(Vec3(-20.0f, 1.5f, 0.0f));
  // The rigid body is what marks the car as moving, in contrast to the walls, which have only a
  // collider. Without gravity it stays in the line of sight, which crosses x -20 at height 1,
  // inside the car's 0 to 3.
  car->AddComponent<platform::RigidBody>()->SetUseGravity(false);
  car->AddComponent<platform::BoxCollider>()->SetSize(Vec3(4.0f, 3.0f, 2.0f));
  Step();
  EXPECT_EQ(rig->transform().position(), open->transform().position());
  EXPECT_EQ(controller->Cinematic.closestPosition.get(), &open->transform());
  EXPECT_NEAR(glm::dot(rig->transform().forward(), glm::normalize(target->transform().position() - rig->transform().position())),
              1.0f, 1e-4f);

  // With the other point hidden too, it looks down over the wall from the nearer point's side.
  GameObject* second_wall = engine.CreateGameObject("Second wall");
  second_wall->transform().SetPosition(Vec3(-10.0f, 0.0f, 0.0f));
  second_wall->AddComponent<platform::BoxCollider>()->SetSize(Vec3(1.0f, 20.0f, 20.0f));
  Step();
  const Vec3 at = rig->transform().position();
  // The nearer point lies at x 20, so its side is positive x. Both walls are 20 high around y 0,
  // so their tops are at 10.
  EXPECT_GT(at.x, 0.0f);
  EXPECT_GT(at.y, 10.0f) << "above the walls";
  // The ray runs from the target at the origin to the camera and leaves out the target's own
  // colliders, so a hit would mean that something blocks the view.
  EXPECT_FALSE(platform::PhysicsWorld::Of(engine).Raycast(Vec3(0.0f), at, glm::length(at),
                                                          {platform::kAllLayers, platform::QueryTriggers::Ignore,
                                                           &target->transform()}));
}

TEST_F(CameraRig, CinematicWithNoPointAtAllSaysSoOnce) {
  MakeTarget();
  MakeRig();
  // The capture begins before the mode changes, so a message from the very first cinematic step is
  // counted. Ten steps must still give one error, and the camera keeps the place it was given.
  platform::LogCapture log;
  controller->mode = Mode::Cinematic;
  rig->transform().SetPosition(Vec3(7.0f));
  Step(10);
  EXPECT_EQ(log.Count(platform::LogLevel::Error, "The cinematic camera has no camera point to stand on"), 1u);
  EXPECT_EQ(rig->transform().position(), Vec3(7.0f));
}

}  // namespace
