/*
 * Checks ray casts, sphere casts, overlap spheres and ordered ray lists against a short row of
 * boxes along +z. The fixture builds the row and runs one physics step; the tests then narrow what
 * a query may see through a QueryFilter, by layer, trigger mode, ignored root, or the flags for
 * static colliders and fixed meshes. Hits are told apart by collider name, so each object in a
 * scene has its own. Positions are chosen so that a broken filter lets a nearer or an extra object
 * into the answer.
 */
#include <gtest/gtest.h>

#include "physics_scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/mesh_collider.hpp"

namespace physics_test {
namespace {

using platform::BoxCollider;
using platform::GameObject;
using platform::QueryFilter;
using platform::QueryTriggers;
using platform::Vec3;

// Along +z from the origin: a trigger at z = 5, a box on layer 8 at z = 10, a box on layer 0 at z = 15.
class Queries : public PhysicsScene {
 protected:
  void SetUp() override {
    // Mass 0 makes Box leave out the RigidBody, so this is a static collider. Being 2 deep, its
    // near face is 1 before its centre: 5 - 1 = 4, and likewise 9 for Layer8 and 14 for Far.
    GameObject* zone = Box("Zone", {0, 0, 5}, 0.0f, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Box("Layer8", {0, 0, 10}, 0.0f, {2, 2, 2})->SetLayer(8);
    // The only object of the row with a body. Gravity is off so that it stays on the line of the
    // rays however many steps a test runs.
    far = Box("Far", {0, 0, 15}, 1.0f, {2, 2, 2});
    far->GetComponent<platform::RigidBody>()->SetUseGravity(false);
    Steps(1);
  }
  // Tests use it to attach children, to change its layer and to compare the body that a hit
  // reports.
  GameObject* far = nullptr;
};

// One filter and the collider that should then come first on the line from the origin.
struct MaskCase {
  std::uint32_t mask;
  QueryTriggers triggers;
  const char* nearest;  // "" for no hit
  // Where the ray meets the near face. The sphere's distance is worked out from it, and it is not
  // read when no hit is expected.
  float distance;
};

TEST_F(Queries, RayAndSphereCastsHonourMasksAndTriggers) {
  const MaskCase cases[] = {
      {platform::kAllLayers, QueryTriggers::Collide, "Zone", 4.0f},
      {platform::kAllLayers, QueryTriggers::Ignore, "Layer8", 9.0f},
      {~platform::LayerBit(8), QueryTriggers::Ignore, "Far", 14.0f},
      {platform::LayerBit(8), QueryTriggers::Collide, "Layer8", 9.0f},
      {platform::LayerBit(5), QueryTriggers::Collide, "", 0.0f},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.nearest);
    const QueryFilter filter{c.mask, c.triggers, nullptr};
    const auto ray = world().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, filter);
    const auto sphere = world().SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100.0f, filter);
    // A miss leaves no hit to read, so the case ends here.
    if (*c.nearest == '\0') {
      EXPECT_FALSE(ray);
      EXPECT_FALSE(sphere);
      continue;
    }
    // These must be ASSERTs: the lines below dereference both results.
    ASSERT_TRUE(ray);
    ASSERT_TRUE(sphere);
    EXPECT_EQ(ray->collider->name(), c.nearest);
    EXPECT_NEAR(ray->distance, c.distance, 1e-3f);
    EXPECT_NEAR(ray->point.z, c.distance, 1e-3f);
    // The face that was hit looks back at the origin, against the direction of the ray.
    EXPECT_NEAR(ray->normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(sphere->collider->name(), c.nearest);
    // A sphere cast measures how far the centre travels. With radius 0.5 the sphere touches the
    // Zone face at 4 when its centre is at 3.5.
    EXPECT_NEAR(sphere->distance, c.distance - 0.5f, 0.05f);
  }
}

TEST_F(Queries, RaycastAllListsEveryHitNearestFirst) {
  const auto hits = world().RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, {platform::kAllLayers, QueryTriggers::Collide});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->name(), "Zone");
  EXPECT_EQ(hits[1].collider->name(), "Layer8");
  EXPECT_EQ(hits[2].collider->name(), "Far");
  EXPECT_NEAR(hits[2].distance, 14.0f, 1e-3f);
  // The hit must lead to the very body on Far, so pointers are compared and not names.
  EXPECT_EQ(hits[2].rigidbody(), far->GetComponent<platform::RigidBody>());
  // Three units end short of the first face at 4.
  EXPECT_TRUE(world().RaycastAll({0, 0, 0}, {0, 0, 1}, 3.0f).empty());
}

TEST_F(Queries, OverlapSphereFindsCollidersOnTheMask) {
  // The sphere reaches from z = 4 to z = 10. Zone fills 4 to 6 and Layer8 9 to 11, while Far only
  // begins at 14.
  const auto all = world().OverlapSphere({0, 0, 7}, 3.0f, {platform::kAllLayers, QueryTriggers::Collide});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->name(), "Zone");  // 1 from the centre; Layer8 is 2 away
  EXPECT_EQ(all[1].collider->name(), "Layer8");
  const auto solid = world().OverlapSphere({0, 0, 7}, 3.0f, {platform::kAllLayers, QueryTriggers::Ignore});
  ASSERT_EQ(solid.size(), 1u);
  EXPECT_EQ(solid[0].collider->name(), "Layer8");
  // The distance runs from the sphere's centre to the closest point of the box, 9 - 7 = 2, and not
  // to the box's centre.
  EXPECT_NEAR(solid[0].distance, 2.0f, 0.05f);
  EXPECT_NEAR(solid[0].point.z, 9.0f, 0.05f);
  EXPECT_TRUE(world().OverlapSphere({0, 0, 7}, 3.0f, {platform::LayerBit(3)}).empty());
}

TEST_F(Queries, IgnoredRootSkipsAnObjectAndItsChildren) {
  GameObject* child = Box("FarChild", {0, 0, 0}, 0.0f);
  child->transform().SetParent(&far->transform(), false);
  // In the world this is z = 15 - 1.5 = 13.5, so the child's near face at 13 comes before Far's at
  // 14 and the unfiltered ray names the child.
  child->transform().SetLocalPosition({0, 0, -1.5f});
  Steps(1);
  const auto plain = world().Raycast({0, 0, 12}, {0, 0, 1}, 10.0f);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->collider->name(), "FarChild");
  // The ray starts beyond Layer8, so only Far and its child lie ahead. No hit at all therefore
  // shows that both were skipped, not just the root.
  const auto skipped = world().Raycast({0, 0, 12}, {0, 0, 1}, 10.0f, {platform::kAllLayers, QueryTriggers::UseGlobal,
                                                                       &far->transform()});
  EXPECT_FALSE(skipped);
}

TEST_F(Queries, StaticOnlySkipsTheCollidersOfRigidBodies) {
  QueryFilter fixed{platform::kAllLayers, QueryTriggers::Ignore};
  fixed.staticOnly = true;
  // Past the fixed box only the body "Far" lies ahead.
  ASSERT_TRUE(world().SphereCast({0, 0, 12}, 0.5f, {0, 0, 1}, 10.0f));
  // The same cast without the filter has just hit, so the miss comes from staticOnly and not from
  // the geometry.
  EXPECT_FALSE(world().SphereCast({0, 0, 12}, 0.5f, {0, 0, 1}, 10.0f, fixed));
  EXPECT_FALSE(world().Raycast({0, 0, 12}, {0, 0, 1}, 10.0f, fixed));
  // From the origin Zone is passed over as a trigger, which leaves Layer8 as the first collider
  // without a body.
  const auto from_start = world().SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100.0f, fixed);
  ASSERT_TRUE(from_start);
  EXPECT_EQ(from_start->collider->name(), "Layer8");
}

// Traffic probes look for vehicles past the ground: the fixed world's meshes drop out of such a
// query, boxes and bodies stay in, and an ordinary query still stops at the mesh.
TEST_F(Queries, SkippingFixedMeshesLooksPastTheGroundToWhatLiesBehind) {
  // A square of two triangles across the ray at z = 3, nearer than everything in the row. It has
  // no body, so it counts as fixed.
  GameObject* crest = engine.CreateGameObject("Crest");
  crest->AddComponent<platform::MeshCollider>()->SetMesh({{-5, -5, 3}, {5, -5, 3}, {5, 5, 3}, {-5, 5, 3}},
                                                          {0, 1, 2, 0, 2, 3});
  Steps(1);
  QueryFilter past{platform::kAllLayers, QueryTriggers::Ignore};
  const auto ground = world().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, past);
  ASSERT_TRUE(ground);
  EXPECT_EQ(ground->collider->name(), "Crest");
  past.skipFixedMeshes = true;
  // A list of one ray has to agree with the plain Raycast, so the loop puts both results through
  // the same checks.
  const platform::PhysicsWorld::Ray rays[] = {{{0, 0, 0}, {0, 0, 1}}};
  for (const auto& hit : {world().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, past), world().RaycastFirst(rays, 100.0f, past)}) {
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Layer8");
  }
  // This drops Layer8. Crest was never given a layer and shares layer 0 with Far, so the mask
  // still admits it and only skipFixedMeshes lets the ray through.
  past.layerMask = platform::LayerBit(0);
  const auto body = world().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, past);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->collider->name(), "Far");
}

// A NaN origin, a zero direction, a negative length and a zero or NaN radius each give an empty
// result.
TEST_F(Queries, BadArgumentsFindNothing) {
  const float nan = std::nanf("");
  EXPECT_FALSE(world().Raycast({nan, 0, 0}, {0, 0, 1}, 10.0f));
  EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 0}, 10.0f));
  EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}, -1.0f));
  EXPECT_FALSE(world().SphereCast({0, 0, 0}, 0.0f, {0, 0, 1}, 10.0f));
  EXPECT_TRUE(world().OverlapSphere({0, 0, 0}, nan).empty());
  // An infinite length is a valid argument, unlike NaN, and finds the row as a long ray would.
  EXPECT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity()));
}

TEST_F(Queries, TriangleMeshIsHitFromAbove) {
  GameObject* road = engine.CreateGameObject("Road");
  road->transform().SetPosition({50, 1, 0});
  // The vertices lie at local y = 0, so the object's position puts the surface at y = 1. In this
  // index order the cross product of each triangle's edges points up, towards the ray.
  road->AddComponent<platform::MeshCollider>()->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                                         {0, 2, 1, 0, 3, 2});
  Steps(1);
  // It comes down at local x = 2, z = 1, inside the first triangle and clear of the diagonal that
  // the two share.
  const auto hit = world().Raycast({52, 10, 1}, {0, -1, 0}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Road");
  EXPECT_NEAR(hit->point.y, 1.0f, 1e-4f);
}

// Sensors and stop zones live on the zone layer: a probe on the default ray layers passes
// through them whatever the world says about triggers, and one that asks for the layer sees them.
TEST_F(Queries, ZoneLayerTriggersAreInvisibleToDefaultProbes) {
  // It fills z = 1.5 to 2.5, ahead of Zone's face at 4, so a probe that could see it would name it
  // first.
  GameObject* sensor = Box("Sensor", {0, 0, 2}, 0.0f, {2, 2, 1});
  sensor->GetComponent<BoxCollider>()->SetIsTrigger(true);
  sensor->SetLayer(platform::kZoneLayer);
  Steps(1);
  // Set to true so that the trigger setting cannot be what hides the sensor; only its layer is
  // left to do that.
  world().SetQueriesHitTriggers(true);
  const auto ray = world().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
  const auto sphere = world().SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(ray);
  ASSERT_TRUE(sphere);
  EXPECT_EQ(ray->collider->name(), "Zone");  // the trigger on layer 0 is still seen
  EXPECT_EQ(sphere->collider->name(), "Zone");
  for (const auto& hit : world().OverlapSphere({0, 0, 2}, 1.0f)) EXPECT_NE(hit.collider->name(), "Sensor");
  const QueryFilter zones{platform::LayerBit(platform::kZoneLayer), QueryTriggers::Collide};
  const auto seen = world().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, zones);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->collider->name(), "Sensor");
}

// A ray whose layers hold no standing collider looks at the bodies alone; the moment one such
// collider joins a layer, the ray sees it again.
TEST_F(Queries, RaysOnMovingLayersSeeBodiesAndWhatRidesThemThenAStandingColliderThatJoins) {
  // Nothing else in the fixture is on this layer, so until the wall joins it holds just Far and
  // its rider.
  constexpr int kMoving = 12;
  far->SetLayer(kMoving);
  GameObject* rider = Box("Rider", {0, 0, 0}, 0.0f, {1, 1, 1});
  rider->transform().SetParent(&far->transform(), false);
  // Far spans x = -1 to 1 and the rider 2.5 to 3.5, so a ray at x = 0 meets only the one and a ray
  // at x = 3 only the other.
  rider->transform().SetLocalPosition({3, 0, 0});
  rider->GetComponent<BoxCollider>()->SetIsTrigger(true);
  rider->SetLayer(kMoving);
  Steps(1);
  const QueryFilter moving{platform::LayerBit(kMoving), QueryTriggers::Collide};
  const auto body = world().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, moving);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->collider->name(), "Far");
  EXPECT_NEAR(body->distance, 14.0f, 1e-3f);
  const auto riding = world().Raycast({3, 0, 0}, {0, 0, 1}, 100.0f, moving);
  ASSERT_TRUE(riding);
  EXPECT_EQ(riding->collider->name(), "Rider");
  EXPECT_EQ(world().RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, moving).size(), 1u);
  // The first ray passes x = -3, where there is nothing, so the answer has to come from the
  // second.
  const platform::PhysicsWorld::Ray rays[] = {{{-3, 0, 0}, {0, 0, 1}}, {{3, 0, 0}, {0, 0, 1}}};
  const auto first = world().RaycastFirst(rays, 100.0f, moving);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->collider->name(), "Rider");

  // The wall gets no body, which makes it a standing collider. Its near face at 11.5 comes before
  // Far's at 14.
  GameObject* wall_object = engine.CreateGameObject("Wall");
  wall_object->SetLayer(kMoving);
  wall_object->transform().SetPosition({0, 0, 12});
  wall_object->SetActive(false);  // so that it goes into the world once, whole
  wall_object->AddComponent<BoxCollider>()->SetSize({2, 2, 1});
  wall_object->SetActive(true);
  // No step runs between switching the wall on and this ray, so the layer's new content must count
  // at once.
  const auto wall = world().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, moving);
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->collider->name(), "Wall");
}

// RaycastFirst answers with the first ray in order that hits, not the nearest hit of all,
// and gives what Raycast gives for that ray; rays with bad arguments are passed over.
TEST_F(Queries, RaycastFirstTakesTheFirstRayThatHitsInOrder) {
  using Ray = platform::PhysicsWorld::Ray;
  const float nan = std::nanf("");
  // The second filter drops Layer8, so the last ray would reach Far too; the third ray must still
  // be the one that answers.
  for (const QueryFilter& filter : {QueryFilter{platform::kAllLayers, QueryTriggers::Ignore},
                                    QueryFilter{platform::LayerBit(0), QueryTriggers::Ignore}}) {
    // In order: a NaN origin, a miss at x = 5, a start beyond Layer8 that meets Far after 2 units,
    // and a ray from the origin.
    const Ray rays[] = {{{nan, 0, 0}, {0, 0, 1}}, {{5, 0, 0}, {0, 0, 1}}, {{0, 0, 12}, {0, 0, 1}}, {{0, 0, 0}, {0, 0, 1}}};
    const auto first = world().RaycastFirst(rays, 100.0f, filter);
    const auto alone = world().Raycast({0, 0, 12}, {0, 0, 1}, 100.0f, filter);
    ASSERT_TRUE(first);
    ASSERT_TRUE(alone);
    EXPECT_EQ(first->collider->name(), "Far");  // the fourth ray's Layer8 is nearer, but comes later
    EXPECT_EQ(first->collider, alone->collider);
    EXPECT_FLOAT_EQ(first->distance, alone->distance);
    EXPECT_FLOAT_EQ(first->point.z, alone->point.z);
    const Ray misses[] = {{{5, 0, 0}, {0, 0, 1}}, {{0, 0, 0}, {0, 0, -1}}};
    EXPECT_FALSE(world().RaycastFirst(misses, 100.0f, filter));
  }
  // An empty list is allowed and gives no hit.
  EXPECT_FALSE(world().RaycastFirst({}, 100.0f));
}

}  // namespace
}  // namespace physics_test
