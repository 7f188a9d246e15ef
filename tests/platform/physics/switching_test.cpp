// Bodies and colliders switched on and off between steps: queries see the world as it is now.
#include <gtest/gtest.h>

#include "physics_scene.hpp"
#include "platform/physics/collider.hpp"

namespace physics_test {
namespace {

using platform::BoxCollider;
using platform::GameObject;
using platform::QueryFilter;
using platform::QueryTriggers;
using platform::RigidBody;
using platform::Vec3;

// A body with a solid box on its own object, a solid box on a child 3 units ahead and a trigger
// on a child 6 units ahead; a ray along +x at height 10 passes over all of them.
class Switching : public PhysicsScene {
 protected:
  void SetUp() override {
    car = engine.CreateGameObject("Car");
    car->transform().SetPosition({0, 0, 0});
    auto* body = car->AddComponent<RigidBody>();
    body->SetUseGravity(false);
    car->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    GameObject* nose = engine.CreateGameObject("Nose", &car->transform());
    nose->transform().SetLocalPosition({3, 0, 0});
    nose->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    GameObject* sensor = engine.CreateGameObject("Sensor", &car->transform());
    sensor->transform().SetLocalPosition({6, 0, 0});
    auto* volume = sensor->AddComponent<BoxCollider>();
    volume->SetSize({2, 2, 2});
    volume->SetIsTrigger(true);
    Steps(1);
  }

  // The names of what a downward ray at `x` (from y = 10) hits, nearest first, triggers included.
  std::string HitsAt(float x) {
    QueryFilter filter;
    filter.triggers = QueryTriggers::Collide;
    std::string names;
    for (const auto& hit : world().RaycastAll({x, 10, 0}, {0, -1, 0}, 50.0f, filter)) {
      names += (names.empty() ? "" : " ") + hit.collider->name();
    }
    return names;
  }

  GameObject* car = nullptr;
};

TEST_F(Switching, SwitchedOffCarIsGoneAndComesBackWhereItIsPlacedAtOnce) {
  ASSERT_EQ(HitsAt(0), "Car");
  car->SetActive(false);
  EXPECT_EQ(HitsAt(0), "");
  EXPECT_EQ(HitsAt(3), "");
  EXPECT_EQ(HitsAt(6), "");
  car->transform().SetPosition({100, 0, 0});
  car->SetActive(true);  // no step in between
  struct Case {
    float x;
    const char* hits;
  };
  for (const Case& c : {Case{0, ""}, Case{100, "Car"}, Case{103, "Nose"}, Case{106, "Sensor"}}) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(HitsAt(c.x), c.hits);
  }
  const auto nose = world().Raycast({103, 10, 0}, {0, -1, 0}, 50.0f);
  ASSERT_TRUE(nose);
  EXPECT_EQ(nose->rigidbody(), car->GetComponent<RigidBody>());
}

TEST_F(Switching, CollidersOfARemovedBodyStandOnTheirOwn) {
  engine.Destroy(car->GetComponent<RigidBody>());
  Step();  // the body goes at the end of the frame
  for (float x : {0.0f, 3.0f, 6.0f}) {
    SCOPED_TRACE(x);
    const auto hit = world().Raycast({x, 10, 0}, {0, -1, 0}, 50.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody(), nullptr);
  }
  // They stay where they are: nothing moves them now.
  Steps(20);
  EXPECT_EQ(HitsAt(3), "Nose");
}

// The nose is 2 long along z; while the car is off it is made 10 long, by its size or its scale.
TEST_F(Switching, ColliderChangedWhileOffComesBackChanged) {
  struct Case {
    const char* name;
    bool byScale;
  };
  for (const Case& c : {Case{"size", false}, Case{"scale", true}}) {
    SCOPED_TRACE(c.name);
    GameObject* nose = car->transform().Find("Nose") ? &car->transform().Find("Nose")->gameObject() : nullptr;
    ASSERT_NE(nose, nullptr);
    car->SetActive(false);
    if (c.byScale) nose->transform().SetLocalScale({1, 1, 5});
    else nose->GetComponent<BoxCollider>()->SetSize({2, 2, 10});
    car->SetActive(true);
    const auto hit = world().Raycast({3, 10, 4}, {0, -1, 0}, 50.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Nose");
    // Back as it was, for the next case.
    car->SetActive(false);
    nose->transform().SetLocalScale({1, 1, 1});
    nose->GetComponent<BoxCollider>()->SetSize({2, 2, 2});
    car->SetActive(true);
    EXPECT_FALSE(world().Raycast({3, 10, 4}, {0, -1, 0}, 50.0f));
  }
}

TEST_F(Switching, BodySwitchedOnAgainFallsWithItsWholeShape) {
  Ground();
  car->SetActive(false);
  car->transform().SetPosition({20, 5, 0});
  car->SetActive(true);
  car->GetComponent<RigidBody>()->SetUseGravity(true);
  Steps(150);
  // Resting on the ground: its own box and the nose both hold it up level, at half their height.
  EXPECT_NEAR(car->transform().position().y, 1.0f, 0.05f);
  EXPECT_NEAR(car->transform().up().y, 1.0f, 0.01f);
  EXPECT_EQ(car->GetComponent<RigidBody>()->colliders().size(), 2u);
}

}  // namespace
}  // namespace physics_test
