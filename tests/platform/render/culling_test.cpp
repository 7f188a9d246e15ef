/*
 * Builds draw lists from small scenes and checks which objects survive culling and in what order
 * they come out. A fixture holds the engine, one mesh, two materials and a camera; its tests add
 * renderers, change the scene or the camera, then build a new list. The last two tests go without
 * a list and check the view volume's box test and the camera's screen conversions directly.
 */
#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "platform/engine/engine.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/frustum.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_world.hpp"
#include "support/headless_engine.hpp"

namespace {

using namespace platform;

class Culling : public testing_support::HeadlessEngine {
 protected:
  Culling() {
    cube = MeshBuilder().AddBox(Vec3(0), Vec3(1)).Build("cube");
    opaque = std::make_shared<Material>("Opaque");
    glass = std::make_shared<Material>("Glass");
    glass->blend = BlendMode::Transparent;
    GameObject* eye = engine.CreateGameObject("Eye");
    camera = eye->AddComponent<Camera>();
    // Set here because the expectations rest on it: a probe at z = 99 must be drawn and one at 150
    // must not.
    camera->farClipPlane = 100.0f;
  }

  MeshRenderer* Add(const char* name, const Vec3& position, std::shared_ptr<Material> material = nullptr) {
    GameObject* object = engine.CreateGameObject(name);
    object->transform().SetPosition(position);
    auto* r = object->AddComponent<MeshRenderer>();
    r->SetMesh(cube);
    r->SetSharedMaterial(material ? material : opaque);
    return r;
  }

  // The view is read from the camera on every call, so a changed mask counts from the next build.
  // The default distance is so large that the far plane is the nearer limit.
  DrawList Build(float drawDistance = 1e9f) {
    ViewInfo view{camera->worldToCameraMatrix(), camera->projectionMatrix(), camera->transform().position(), drawDistance,
                  camera->cullingMask};
    DrawList list;
    BuildDrawList(RenderWorld::Of(engine).renderers.items(), view, list);
    return list;
  }

  std::shared_ptr<Mesh> cube;
  std::shared_ptr<Material> opaque, glass;
  Camera* camera = nullptr;
};

TEST_F(Culling, OnlyWhatIsInFrontAndInRangeIsDrawn) {
  const struct {
    Vec3 position;
    bool drawn;
  } cases[] = {
      {{0, 0, 10}, true},     // straight ahead (our forward is +z)
      {{0, 0, -10}, false},   // behind
      {{60, 0, 10}, false},   // far off to the right
      {{0, 0, 99}, true},     // just inside the far plane
      {{0, 0, 150}, false},   // beyond it
      {{0, 0, 0.1f}, true},   // around the eye
  };
  for (const auto& c : cases) {
    Add("Probe", c.position);
    const DrawList list = Build();
    EXPECT_EQ(list.opaque.size(), c.drawn ? 1u : 0u) << c.position.x << "," << c.position.y << "," << c.position.z;
    // A probe left over would be counted in the next case's list.
    engine.Destroy(engine.Find("Probe"));
    Step();
  }
}

TEST_F(Culling, DrawDistanceLayerMaskAndDisabledRenderersDropObjects) {
  Add("Near", Vec3(0, 0, 10));
  MeshRenderer* far = Add("Far", Vec3(0, 0, 50));
  MeshRenderer* hidden = Add("Hidden", Vec3(0, 0, 12));
  hidden->gameObject().SetLayer(5);
  camera->cullingMask = ~(1u << 5);
  DrawList list = Build(30.0f);
  EXPECT_EQ(list.opaque.size(), 1u);
  EXPECT_EQ(list.culled, 1u) << "Far is beyond the draw distance; Hidden is not even tested";
  EXPECT_EQ(list.tested, 2u);
  far->SetEnabled(false);
  // Built without the limit of 30, so Far at 50 is in range and only its being disabled keeps it
  // out.
  list = Build();
  EXPECT_EQ(list.opaque.size(), 1u);
  far->SetEnabled(true);
  far->gameObject().SetActive(false);
  EXPECT_EQ(Build().opaque.size(), 1u);
  far->gameObject().SetActive(true);
  EXPECT_EQ(Build().opaque.size(), 2u);
}

// Blending needs what lies behind to be drawn already, so D at 30 comes before C at 10. Opaque
// objects go nearest first, which lets the depth test reject hidden pixels.
TEST_F(Culling, TransparentObjectsSortBackToFrontOpaqueFrontToBack) {
  Add("A", Vec3(0, 0, 5));
  Add("B", Vec3(0, 0, 20));
  Add("C", Vec3(0, 0, 10), glass);
  Add("D", Vec3(0, 0, 30), glass);
  const DrawList list = Build();
  ASSERT_EQ(list.opaque.size(), 2u);
  ASSERT_EQ(list.transparent.size(), 2u);
  EXPECT_LT(list.opaque[0].depth, list.opaque[1].depth);
  EXPECT_GT(list.transparent[0].depth, list.transparent[1].depth);
  EXPECT_NEAR(list.transparent[0].depth, 30.0f, 0.01f);
}

// Draw order outranks depth: the ground at 3 and the road at 4 are nearest, yet follow the houses
// at 6 and 40. Depth decides between the houses, which share a material.
TEST_F(Culling, LaterDrawOrdersComeLastWhateverTheirDepth) {
  auto ground = std::make_shared<Material>("Ground");
  ground->drawOrder = 2;
  auto road = std::make_shared<Material>("Road");
  road->drawOrder = 1;
  Add("Ground", Vec3(0, 0, 3), ground);
  Add("Road", Vec3(0, 0, 4), road);
  Add("Far house", Vec3(0, 0, 40));
  Add("Near house", Vec3(0, 0, 6));
  const DrawList list = Build();
  ASSERT_EQ(list.opaque.size(), 4u);
  EXPECT_NEAR(list.opaque[0].depth, 6.0f, 0.01f);
  EXPECT_NEAR(list.opaque[1].depth, 40.0f, 0.01f);
  EXPECT_EQ(list.opaque[2].material, road.get());
  EXPECT_EQ(list.opaque[3].material, ground.get());
}

TEST_F(Culling, RotatedAndScaledObjectsUseTheirWorldBox) {
  MeshRenderer* wall = Add("Wall", Vec3(-12, 0, 10));
  // A long wall reaching into the view from outside its left edge.
  wall->transform().SetLocalScale(Vec3(20, 1, 1));
  EXPECT_EQ(Build().opaque.size(), 1u);
  wall->transform().SetLocalScale(Vec3(1, 1, 1));
  EXPECT_EQ(Build().opaque.size(), 0u);
  // The scale acts along the wall's own axes before the turn, so the 40 along its z ends up along
  // the world's x. A box that ignored the turn would stay narrow around x = -12 and be culled.
  wall->transform().SetRotation(math::Euler(0, 90, 0));
  wall->transform().SetLocalScale(Vec3(1, 1, 40));
  EXPECT_EQ(Build().opaque.size(), 1u) << "after a quarter turn the long side runs along x";
}

TEST(Frustum, BoxesAgainstAnOrthographicVolume) {
  // The volume looks down -z: near 0 and far 10 cover z from 0 to -10.
  const Mat4 vp = glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, 0.0f, 10.0f);
  const Frustum frustum(vp);
  EXPECT_TRUE(frustum.Intersects(Bounds{Vec3(-0.5f, -0.5f, -5), Vec3(0.5f, 0.5f, -4)}));
  EXPECT_TRUE(frustum.Intersects(Bounds{Vec3(0.9f, 0.9f, -1), Vec3(3, 3, -0.5f)})) << "overlapping a corner";
  EXPECT_FALSE(frustum.Intersects(Bounds{Vec3(1.5f, 0, -5), Vec3(2, 1, -4)}));
  EXPECT_FALSE(frustum.Intersects(Bounds{Vec3(0, 0, 1), Vec3(1, 1, 2)})) << "behind the near plane";
  EXPECT_TRUE(frustum.Contains(Vec3(0, 0, -5)));
  EXPECT_FALSE(frustum.Contains(Vec3(0, 0, -11)));
}

TEST(CameraRays, CentreRayLooksForwardAndScreenPointsRoundTrip) {
  Engine engine;
  GameObject* eye = engine.CreateGameObject("Eye");
  eye->transform().SetPosition(Vec3(1, 2, 3));
  eye->transform().SetRotation(math::Euler(0, 90, 0));
  auto* camera = eye->AddComponent<Camera>();
  camera->SetAspect(2.0f);
  const Vec2 surface(200, 100);
  const Ray ray = camera->ScreenPointToRay(Vec2(100, 50), surface);
  EXPECT_NEAR(ray.direction.x, 1.0f, 1e-4f) << "yaw 90 looks along +x";
  EXPECT_NEAR(ray.direction.z, 0.0f, 1e-4f);
  // Seen from (1, 2, 3) along +x, the point is 10 ahead, 1 up and 1 to the left. So z holds the
  // distance along the view, and y above 50 means that screen y grows upward.
  const Vec3 p = camera->WorldToScreenPoint(Vec3(11, 3, 4), surface);
  EXPECT_NEAR(p.z, 10.0f, 1e-3f);
  EXPECT_LT(p.x, 100.0f) << "+z is to the left when looking along +x";
  EXPECT_GT(p.y, 50.0f);
  const Ray back = camera->ScreenPointToRay(Vec2(p), surface);
  // The screen point carries no depth, so the length comes from the known point, measured from
  // wherever the ray starts. This needs a direction of length 1.
  const Vec3 hit = back.origin + back.direction * (glm::length(Vec3(11, 3, 4) - back.origin));
  EXPECT_NEAR(hit.x, 11.0f, 1e-2f);
  EXPECT_NEAR(hit.z, 4.0f, 1e-2f);
}

}  // namespace
