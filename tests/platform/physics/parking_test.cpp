// A body switched off is parked with its Bullet objects; switched on again it is the same as new.
#include <gtest/gtest.h>

#include "physics_scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace physics_test {
namespace {

using platform::BoxCollider;
using platform::GameObject;
using platform::QueryFilter;
using platform::QueryTriggers;
using platform::RigidBody;
using platform::Vec3;
using platform::WheelCollider;

// A car of a 2 × 1 × 4 body on four wheels, with a solid nose on a child and a trigger on
// another, standing on the ground at x = 0.
class Parking : public PhysicsScene {
 protected:
  void SetUp() override {
    Ground();
    car = engine.CreateGameObject("Car");
    car->transform().SetPosition({0, 0, 0});
    body = car->AddComponent<RigidBody>();
    body->SetMass(1000.0f);
    auto* chassis = car->AddComponent<BoxCollider>();
    chassis->SetSize({2, 1, 4});
    chassis->SetCenter({0, 1, 0});
    GameObject* nose = engine.CreateGameObject("Nose", &car->transform());
    nose->transform().SetLocalPosition({0, 1, 2.5f});
    nose->AddComponent<BoxCollider>()->SetSize({1, 0.5f, 1});
    GameObject* sensor = engine.CreateGameObject("Sensor", &car->transform());
    sensor->transform().SetLocalPosition({0, 1, -3.5f});
    auto* volume = sensor->AddComponent<BoxCollider>();
    volume->SetSize({1, 1, 1});
    volume->SetIsTrigger(true);
    for (int i = 0; i < 4; ++i) {
      GameObject* w = engine.CreateGameObject("Wheel", &car->transform());
      w->transform().SetLocalPosition({i % 2 == 0 ? -0.8f : 0.8f, 0.6f, i < 2 ? 1.3f : -1.3f});
      auto* wheel = w->AddComponent<WheelCollider>();
      wheel->radius = 0.35f;
      wheel->suspensionDistance = 0.3f;
      wheel->spring = 1000.0f * 9.81f / 4.0f / 0.08f;
      wheel->damper = wheel->spring * 0.1f;
    }
    Steps(150);  // settled on its wheels
    rest_height = car->transform().position().y;
  }

  // The names of what a downward ray at (x, z) hits, nearest first, triggers included.
  std::string HitsAt(float x, float z) {
    QueryFilter filter;
    filter.triggers = QueryTriggers::Collide;
    std::string names;
    for (const auto& hit : world().RaycastAll({x, 10, z}, {0, -1, 0}, 50.0f, filter)) {
      if (hit.collider->name() == "Ground") continue;
      names += (names.empty() ? "" : " ") + hit.collider->name();
    }
    return names;
  }

  // Parks the car, moves it `dx` along x and hands it out again.
  void ParkAndHandOut(float dx) {
    car->SetActive(false);
    Steps(3);
    car->transform().SetPosition(car->transform().position() + Vec3(dx, 0, 0));
    car->SetActive(true);
  }

  GameObject* car = nullptr;
  RigidBody* body = nullptr;
  float rest_height = 0.0f;
};

TEST_F(Parking, ParkedCarIsSeenByNoQueryAndStopsNothing) {
  ASSERT_EQ(HitsAt(0, 0), "Car");
  car->SetActive(false);
  Steps(2);
  QueryFilter all;
  all.triggers = QueryTriggers::Collide;
  for (float z : {0.0f, 2.5f, -3.5f}) {
    SCOPED_TRACE(z);
    EXPECT_EQ(HitsAt(0, z), "");
    EXPECT_EQ(world().OverlapSphere({0, 1, z}, 0.4f, all).size(), 0u);
    const auto swept = world().SphereCast({-10, 1, z}, 0.3f, {1, 0, 0}, 20.0f, all);
    EXPECT_FALSE(swept && swept->collider->name() != "Ground");
  }
  // A box dropped onto where it stands falls through to the ground.
  GameObject* dropped = Box("Dropped", {0, 4, 0}, 1.0f);
  Steps(100);
  EXPECT_NEAR(dropped->transform().position().y, 0.5f, 0.05f);
}

TEST_F(Parking, CarHandedOutAgainIsHitAndCollidesLikeANewOne) {
  ParkAndHandOut(30.0f);
  // Seen at once where it was put, with every part, each part on its body.
  EXPECT_EQ(HitsAt(0, 0), "");
  EXPECT_EQ(HitsAt(30, 0), "Car");
  EXPECT_EQ(HitsAt(30, 2.5f), "Nose");
  EXPECT_EQ(HitsAt(30, -3.5f), "Sensor");
  const auto nose = world().Raycast({30, 10, 2.5f}, {0, -1, 0}, 50.0f);
  ASSERT_TRUE(nose);
  EXPECT_EQ(nose->rigidbody(), body);
  EXPECT_EQ(body->colliders().size(), 2u);
  EXPECT_EQ(body->wheels().size(), 4u);
  // It stands on its wheels as before, and a box dropped on its roof comes to rest there.
  GameObject* dropped = Box("Dropped", {30, 4, 0}, 1.0f);
  Steps(150);
  EXPECT_NEAR(car->transform().position().y, rest_height, 0.02f);
  EXPECT_NEAR(car->transform().position().x, 30.0f, 0.05f);
  EXPECT_NEAR(dropped->transform().position().y, rest_height + 1.5f + 0.5f, 0.1f);
  for (WheelCollider* wheel : body->wheels()) EXPECT_TRUE(wheel->isGrounded());
}

// What the car did before it was parked is not carried into its next hand-out.
TEST_F(Parking, CarHandedOutAgainKeepsNoStaleMotion) {
  struct Case {
    const char* name;
    bool pushedAsItGoes;  // a force added in the frame it was parked
  };
  for (const Case& c : {Case{"moving", false}, Case{"pushed", true}}) {
    SCOPED_TRACE(c.name);
    body->SetVelocity({8, 0, 0});
    body->SetAngularVelocity({0, 2, 0});
    Steps(2);
    if (c.pushedAsItGoes) body->AddForce({0, 0, 5e6f});
    car->SetActive(false);
    // The pool's user stops it while it is parked, as a new car stands still.
    body->SetVelocity(Vec3(0.0f));
    body->SetAngularVelocity(Vec3(0.0f));
    Steps(2);
    const Vec3 from = car->transform().position();
    car->SetActive(true);
    Steps(25);
    EXPECT_LT(platform::math::Magnitude(body->velocity()), 0.2f);
    EXPECT_LT(platform::math::Magnitude(body->angularVelocity()), 0.2f);
    EXPECT_LT(platform::math::Distance(car->transform().position(), from), 0.1f);
  }
}

TEST_F(Parking, PartDestroyedWhileParkedIsGoneWhenTheCarComesBack) {
  car->SetActive(false);
  engine.Destroy(car->transform().Find("Nose") ? &car->transform().Find("Nose")->gameObject() : nullptr);
  Step();  // the nose goes at the end of the frame
  car->SetActive(true);
  EXPECT_EQ(HitsAt(0, 2.5f), "");
  EXPECT_EQ(HitsAt(0, 0), "Car");
  EXPECT_EQ(body->colliders().size(), 1u);
  Steps(50);
  EXPECT_NEAR(car->transform().position().y, rest_height, 0.02f);
}

// A collider that comes before its body on the object wakes first, finds the body still parked
// and stands alone for a moment: the body takes it back as it wakes.
TEST_F(Parking, ColliderAheadOfItsBodyJoinsItAgain) {
  GameObject* crate = engine.CreateGameObject("Crate");
  crate->transform().SetPosition({20, 3, 0});
  crate->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
  auto* crate_body = crate->AddComponent<RigidBody>();
  Steps(1);
  crate->SetActive(false);
  crate->SetActive(true);
  const auto hit = world().Raycast({20, 10, 0}, {0, -1, 0}, 50.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody(), crate_body);
  Steps(100);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);  // it fell as one body
}

TEST_F(Parking, ParkedCarDestroyedLeavesNothingBehind) {
  const std::size_t colliders = world().colliderCount();
  car->SetActive(false);
  EXPECT_EQ(world().bodyCount(), 0u);
  engine.Destroy(car);
  Steps(2);
  EXPECT_EQ(world().colliderCount(), colliders - 3);
  EXPECT_EQ(HitsAt(0, 0), "");
}

}  // namespace
}  // namespace physics_test
