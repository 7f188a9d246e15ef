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

}  // namespace
}  // namespace physics_test
