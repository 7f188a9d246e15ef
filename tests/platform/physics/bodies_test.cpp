/*
 * Drives rigid bodies through the engine and checks where they end up: resting heights, teleports,
 * constraints, drag, layers, bad input, and bodies or colliders that come and go. Most tests build
 * a small scene with the fixture's helpers, advance it with Steps and then read the transform or
 * the body. A step is 0.02 s, so 50 steps make one second, and the ground's surface is at y = 0.
 * The tolerances leave room for the small gap or overlap of a resting contact. The determinism
 * test stands apart and builds its own engine twice.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "physics_scene.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/physics/terrain_collider.hpp"

namespace physics_test {
namespace {

using platform::BoxCollider;
using platform::GameObject;
using platform::LogCapture;
using platform::LogLevel;
using platform::RigidBody;
using platform::Vec3;

class Bodies : public PhysicsScene {};

TEST_F(Bodies, BoxComesToRestOnTheGroundAtItsHalfHeight) {
  Ground();
  GameObject* box = Box("Box", {0, 3, 0}, 10.0f, {1, 2, 1});
  Steps(150);
  // The transform sits at the box's centre, so a box 2 high rests at 1.
  EXPECT_NEAR(box->transform().position().y, 1.0f, 0.03f);
  EXPECT_NEAR(glm::length(box->GetComponent<RigidBody>()->velocity()), 0.0f, 0.05f);
}

TEST_F(Bodies, ShapesRestAtTheirOwnHeights) {
  Ground();
  GameObject* ball = engine.CreateGameObject("Ball");
  ball->transform().SetPosition({-3, 2, 0});
  ball->AddComponent<RigidBody>();
  ball->AddComponent<platform::SphereCollider>()->SetRadius(0.25f);
  // Angular drag damps any rolling, so the ball settles.
  ball->GetComponent<RigidBody>()->SetAngularDrag(5.0f);
  GameObject* pill = engine.CreateGameObject("Pill");
  pill->transform().SetPosition({3, 2, 0});
  // With its rotation frozen the pill cannot topple, so it rests on its end at half its full
  // height of 1.6.
  pill->AddComponent<RigidBody>()->SetConstraints(platform::kFreezeRotation);
  pill->AddComponent<platform::CapsuleCollider>()->SetShape(0.3f, 1.6f);
  Steps(150);
  EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.03f);
  EXPECT_NEAR(pill->transform().position().y, 0.8f, 0.03f);
}

TEST_F(Bodies, BoxRestsOnARaisedHeightField) {
  GameObject* terrain = engine.CreateGameObject("Terrain");
  // 33 samples spaced 2 apart span 64 units from the terrain's corner, so this offset puts the
  // middle of the field under the box at the origin.
  terrain->transform().SetPosition({-32, 0, -32});
  std::vector<float> heights(33 * 33, 5.0f);
  terrain->AddComponent<platform::TerrainCollider>()->SetHeights(33, 33, heights, {2, 2});
  GameObject* box = Box("Box", {0, 8, 0});
  Steps(150);
  EXPECT_NEAR(box->transform().position().y, 5.5f, 0.03f);
  EXPECT_NEAR(terrain->GetComponent<platform::TerrainCollider>()->SampleHeight({1, 0, 1}), 5.0f, 1e-4f);
}

TEST_F(Bodies, CentreOfMassOffsetKeepsTheObjectPose) {
  Ground();
  GameObject* box = Box("Box", {0, 2, 0});
  box->GetComponent<RigidBody>()->SetCenterOfMass({0, -0.4f, 0});
  Steps(150);
  // Bullet places a body's origin at its centre of mass. The transform must still report the
  // object's own position, 0.5, while the centre of mass lies 0.4 lower, at 0.1.
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(box->GetComponent<RigidBody>()->worldCenterOfMass().y, 0.1f, 0.03f);
}

TEST_F(Bodies, TransformTeleportIsCarriedToTheSimulation) {
  Ground();
  GameObject* box = Box("Box", {0, 0.5f, 0});
  Steps(20);
  box->transform().SetPosition({20, 0.5f, 5});
  Steps(5);
  EXPECT_NEAR(box->transform().position().x, 20.0f, 0.02f);
  // The transform alone could hold the new position while the simulation kept the old one; the ray
  // shows that the collision shape moved as well.
  const auto hit = world().Raycast({20, 10, 5}, {0, -1, 0}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Box");
}

TEST_F(Bodies, ParentMovesItsChildBody) {
  Ground();
  GameObject* ferry = engine.CreateGameObject("Ferry");
  GameObject* box = Box("Box", {0, 0.5f, 0});
  Steps(10);
  box->transform().SetParent(&ferry->transform(), true);
  for (int i = 0; i < 20; ++i) {
    // The parent has no body. Moving it a little before each step must carry the child's dynamic
    // body along: 20 × 0.1 = 2.
    ferry->transform().Translate({0.1f, 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(box->transform().position().x, 2.0f, 0.05f);
}

TEST_F(Bodies, FrozenAxesHoldTheBody) {
  Ground();
  GameObject* box = Box("Box", {0, 3, 0});
  auto* body = box->GetComponent<RigidBody>();
  body->SetConstraints(platform::kFreezePositionY | platform::kFreezeRotation);
  body->SetVelocity({2, 0, 0});
  // 25 steps are 0.5 s, so at 2 units per second the box travels 1 along x, while gravity cannot
  // move it along the frozen y.
  Steps(25);
  EXPECT_NEAR(box->transform().position().y, 3.0f, 1e-4f);
  EXPECT_NEAR(box->transform().position().x, 1.0f, 0.05f);
}

TEST_F(Bodies, DragSlowsTheBody) {
  GameObject* box = Box("Box", {0, 10, 0});
  auto* body = box->GetComponent<RigidBody>();
  // With gravity off and no ground to rub against, drag alone changes the velocity, which ends
  // near 3.64.
  body->SetUseGravity(false);
  body->SetDrag(1.0f);
  body->SetVelocity({10, 0, 0});
  Steps(50);
  // Each step keeps 1 - drag × dt of the velocity: 0.98^50.
  EXPECT_NEAR(body->velocity().x, 10.0f * std::pow(0.98f, 50.0f), 0.05f);
}

TEST_F(Bodies, KinematicBodyFollowsItsTransformAndPushes) {
  Ground();
  GameObject* pusher = Box("Pusher", {-3, 0.5f, 0}, 1.0f, {1, 1, 3});
  pusher->GetComponent<RigidBody>()->SetIsKinematic(true);
  GameObject* box = Box("Box", {0, 0.5f, 0});
  Steps(5);
  for (int i = 0; i < 50; ++i) {
    pusher->transform().Translate({0.05f, 0, 0});
    Steps(1);
  }
  // 50 moves of 0.05 take the pusher from -3 to -0.5. Its front face is then at x = 0, where the
  // box's centre began, so the box must have been pushed ahead.
  EXPECT_NEAR(pusher->transform().position().x, -0.5f, 1e-3f);
  EXPECT_GT(box->transform().position().x, 0.25f);
}

TEST_F(Bodies, LayersThatDoNotCollidePassThrough) {
  Ground();
  world().collisionMatrix().Set(0, 8, false);
  GameObject* ghost = Box("Ghost", {0, 2, 0});
  // The layer is set after the collider exists, so the change has to reach a shape already in the
  // world. The solid box shows that the ground still stops other layers.
  ghost->SetLayer(8);
  GameObject* solid = Box("Solid", {3, 2, 0});
  Steps(50);
  EXPECT_LT(ghost->transform().position().y, -1.0f);
  EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.03f);
}

TEST_F(Bodies, NonFiniteWritesAreRejectedWithOneWarning) {
  GameObject* box = Box("Box", {0, 2, 0});
  auto* body = box->GetComponent<RigidBody>();
  body->SetVelocity({1, 0, 0});
  LogCapture log;
  const float nan = std::nanf("");
  for (int i = 0; i < 3; ++i) body->SetVelocity({nan, 0, 0});
  body->SetMass(std::numeric_limits<float>::infinity());
  body->AddForce({0, nan, 0});
  EXPECT_EQ(body->velocity().x, 1.0f);
  EXPECT_EQ(body->mass(), 1.0f);
  // Three rejected velocities log one warning between them, and the mass and the force one each,
  // which makes 3. No step runs in between, so the last good values can be compared exactly.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
  EXPECT_TRUE(log.Contains("non-finite velocity for 'Box'"));
}

TEST_F(Bodies, BodyBelowTheFloorIsLoggedOnceAndFrozen) {
  world().SetFloorHeight(-20.0f);
  GameObject* box = Box("Faller", {0, 0, 0});
  LogCapture log;
  Steps(200);
  auto* body = box->GetComponent<RigidBody>();
  EXPECT_TRUE(body->frozen());
  // Near y = -20 the box falls about 0.4 per step, so a body frozen soon after crossing the floor
  // is still above -21. Unstopped, it would drop some 78 units in these 200 steps.
  EXPECT_GT(box->transform().position().y, -21.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("'Faller' fell below the world floor"));
}

TEST_F(Bodies, ZeroSizeColliderHitsNothingAndDoesNotCrash) {
  Ground();
  // The capture starts before the box is made, so a warning given at creation is caught as well as
  // one from a later step.
  LogCapture log;
  GameObject* flat = Box("Flat", {0, 2, 0}, 1.0f, {0, 0, 0});
  Steps(50);
  EXPECT_LT(flat->transform().position().y, 0.0f);  // falls: it has no volume
  EXPECT_TRUE(log.Contains("'Flat' has no volume"));
  // Gives the shape a volume and destroys its object before another step runs; the steps after it
  // must cope with both changes at once.
  flat->GetComponent<BoxCollider>()->SetSize({1, 1, 1});
  engine.Destroy(flat);
  Steps(2);
}

TEST_F(Bodies, ColliderAddedBeforeOrAfterTheBodyJoinsIt) {
  Ground();
  GameObject* late = engine.CreateGameObject("Late");
  late->transform().SetPosition({0, 2, 0});
  late->AddComponent<BoxCollider>();
  late->AddComponent<RigidBody>();
  GameObject* child_shape = engine.CreateGameObject("Child", &late->transform());
  child_shape->transform().SetLocalPosition({0, 0, 2});
  child_shape->AddComponent<BoxCollider>();
  // One collider was there before the body and the other came later on a child object; both must
  // belong to the same body.
  EXPECT_EQ(late->GetComponent<RigidBody>()->colliders().size(), 2u);
  Steps(150);
  EXPECT_NEAR(late->transform().position().y, 0.5f, 0.03f);
  late->GetComponent<RigidBody>()->SetVelocity({0, 0, 0});
  child_shape->SetActive(false);
  // Switching the child off takes its collider from the body at once, without waiting for a step.
  EXPECT_EQ(late->GetComponent<RigidBody>()->colliders().size(), 1u);
  Steps(5);
}

// Bit-equal poses from two worlds fed the same inputs.
// Pooled cars come and go all the time: bodies leaving from the front, the middle and the end
// of the world's lists leave the others simulating, and one that comes back falls again.
TEST_F(Bodies, BodiesLeavingAndComingBackInAnyOrderKeepTheOthersFalling) {
  Ground();
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 6; ++i) boxes.push_back(Box("Box" + std::to_string(i), {i * 3.0f, 5, 0}));
  Steps(1);
  const std::size_t before = world().bodyCount();
  // Read just before the box is switched off, so it can be compared exactly at the end.
  const float parked = boxes[5]->transform().position().y;
  for (int i : {0, 3, 5}) boxes[i]->SetActive(false);
  EXPECT_EQ(world().bodyCount(), before - 3);
  boxes[3]->SetActive(true);
  boxes[0]->SetActive(true);
  engine.Destroy(boxes[4]);
  Steps(150);
  // Boxes 0 and 3 are back, 4 is destroyed and 5 is still off, so two of the six are missing. This
  // count is taken after the steps because destruction waits for the end of a frame.
  EXPECT_EQ(world().bodyCount(), before - 2);
  for (int i : {0, 1, 2, 3}) EXPECT_NEAR(boxes[i]->transform().position().y, 0.5f, 0.05f) << i;
  EXPECT_FLOAT_EQ(boxes[5]->transform().position().y, parked);  // off: where it was left
}

TEST(PhysicsDeterminism, SameInputsGiveTheSameRun) {
  // Each run builds its own engine, so nothing carries over. The positions are copied out as plain
  // floats because the engine and its objects are gone when the lambda returns.
  auto run = [] {
    platform::Engine engine;
    GameObject* ground = engine.CreateGameObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({50, 1, 50});
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 6; ++i) {
      GameObject* box = engine.CreateGameObject("Box");
      // Each box is shifted and tilted a little more than the one below, so the pile collides and
      // tumbles, and a small difference between runs can grow.
      box->transform().SetPosition({0.3f * i, 1.0f + 1.1f * i, 0.2f * i});
      box->transform().SetEulerAngles({10.0f * i, 20.0f * i, 0});
      box->AddComponent<RigidBody>();
      box->AddComponent<BoxCollider>();
      boxes.push_back(box);
    }
    for (int f = 0; f < 200; ++f) engine.Frame(1.0f / 60.0f);
    std::vector<float> out;
    for (GameObject* b : boxes) {
      const Vec3 p = b->transform().position();
      out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
  };
  const auto a = run();
  const auto b = run();
  // This must be an ASSERT, as the memcmp below reads a.size() floats from both vectors. It
  // compares bits, so even 0 and -0 would count as different.
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace physics_test
