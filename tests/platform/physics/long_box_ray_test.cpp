// Rays against long boxes far from their centre (a 2 km road), where Bullet's own convex
// ray drifts or misses: hits land on the face itself.

#include <gtest/gtest.h>

#include "physics_scene.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"

namespace physics_test {
namespace {

using platform::Vec3;

class LongBoxRay : public PhysicsScene {};

TEST_F(LongBoxRay, DownwardRaysHitTheTopFaceAlongTheWholeBox) {
  platform::GameObject* road = engine.CreateGameObject("Road");
  road->transform().SetPosition({1000, 99.5f, 0});
  road->AddComponent<platform::BoxCollider>()->SetSize({2000, 1, 16});
  Steps(1);
  for (const Vec3 origin : {Vec3(1000, 100.8f, -1.05f), Vec3(1000, 100.8f, 1.05f), Vec3(1220, 100.8f, 3.0f),
                            Vec3(3.8f, 100.77f, -7.9f), Vec3(1999.5f, 100.1f, 0)}) {
    SCOPED_TRACE(testing::Message() << "from (" << origin.x << ", " << origin.y << ", " << origin.z << ")");
    const auto hit = world().Raycast(origin, {0, -1, 0}, 1.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 100.0f, 1e-3f);
    EXPECT_NEAR(hit->point.x, origin.x, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
    ASSERT_NE(hit->collider, nullptr);
    EXPECT_EQ(hit->collider->name(), "Road");
  }
}

TEST_F(LongBoxRay, TurnedBoxSideFacesAndMisses) {
  platform::GameObject* wall = engine.CreateGameObject("Wall");
  wall->transform().SetPosition({500, 0, 500});
  wall->transform().SetRotation(platform::math::Euler(0, 90, 0));  // long side along z
  wall->AddComponent<platform::BoxCollider>()->SetSize({2000, 4, 2});
  Steps(1);
  // From the +x side, 300 m along the wall from its centre.
  const auto side = world().Raycast({510, 1, 800}, {-1, 0, 0}, 20.0f);
  ASSERT_TRUE(side.has_value());
  EXPECT_NEAR(side->point.x, 501.0f, 1e-3f);
  EXPECT_NEAR(side->normal.x, 1.0f, 1e-5f);
  // Past its end, above it, too short, and from inside: no hit.
  EXPECT_FALSE(world().Raycast({510, 1, 1501}, {-1, 0, 0}, 20.0f).has_value());
  EXPECT_FALSE(world().Raycast({510, 2.1f, 800}, {-1, 0, 0}, 20.0f).has_value());
  EXPECT_FALSE(world().Raycast({510, 1, 800}, {-1, 0, 0}, 8.9f).has_value());
  EXPECT_FALSE(world().Raycast({500, 1, 800}, {-1, 0, 0}, 20.0f).has_value());
  // Every hit along a ray sees the wall once.
  EXPECT_EQ(world().RaycastAll({510, 1, 800}, {-1, 0, 0}, 20.0f).size(), 1u);
}

// A body made of boxes (a compound of them in Bullet) is answered box by box in the same way:
// a long trailer far out is hit on the face of the box the ray meets, named by its collider.
TEST_F(LongBoxRay, BodiesOfBoxesAreHitOnTheFaceOfTheBoxMet) {
  platform::GameObject* truck = engine.CreateGameObject("Truck");
  truck->transform().SetPosition({1500, 2, 40});
  truck->transform().SetRotation(platform::math::LookRotation({1, 0, 0}));  // its length along +x
  truck->AddComponent<platform::RigidBody>()->SetIsKinematic(true);
  const auto part = [&](const char* name, float along, float length) {
    platform::GameObject* box = engine.CreateGameObject(name, &truck->transform());
    box->transform().SetLocalPosition({0, 0, along});
    box->AddComponent<platform::BoxCollider>()->SetSize({2.5f, 3, length});
  };
  part("Cab", 9.0f, 3.0f);
  part("Load", -3.0f, 18.0f);
  Steps(1);
  struct Case {
    Vec3 from, direction;
    const char* box;
    Vec3 point, normal;
  };
  const Case cases[] = {
      {{1480, 2, 40}, {1, 0, 0}, "Load", {1488, 2, 40}, {-1, 0, 0}},          // the back of the load
      {{1520, 2, 40}, {1, 0, 0}, "", {}, {}},                                 // past the cab
      {{1520, 2, 40}, {-1, 0, 0}, "Cab", {1510.5f, 2, 40}, {1, 0, 0}},        // the front of the cab
      {{1490.3f, 2, 50}, {0, 0, -1}, "Load", {1490.3f, 2, 41.25f}, {0, 0, 1}},  // a side, 9.7 m from the centre
      {{1509.9f, 5, 40.5f}, {0, -1, 0}, "Cab", {1509.9f, 3.5f, 40.5f}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    const auto hit = world().Raycast(c.from, c.direction, 30.0f);
    if (!*c.box) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    ASSERT_NE(hit->collider, nullptr);
    EXPECT_EQ(hit->collider->name(), c.box);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(hit->point[axis], c.point[axis], 1e-3f);
      EXPECT_NEAR(hit->normal[axis], c.normal[axis], 1e-4f);
    }
  }
}

}  // namespace
}  // namespace physics_test
