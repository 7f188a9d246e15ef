/*
 * Renders the vehicle templates in a row, saves a front and a rear picture, and checks in the
 * front one that a headlamp shows up bright. RenderLineUp builds a fresh window, engine and scene
 * per call, runs some frames and returns the pixels. Its headlamp pointer carries a result out:
 * first the lamp's world position, then, once the camera exists, its place on the screen, which
 * the front test uses to pick the pixels to sample.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/vehicle_lamp.hpp"
#include "content/vehicles/vehicle_list.hpp"
#include "platform/engine/engine.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gl_backend.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/render_world.hpp"
#include "platform/render/window.hpp"

namespace {

using namespace platform;

// The four vehicles side by side on a grey apron, in daylight, seen from `eye`; writes `file`.
Image RenderLineUp(const Vec3& eye, const Vec3& target, const char* file, Vec3* headlamp) {
  WindowError error;
  auto window = Window::Open(WindowOptions{"vehicles", 960, 540, true, false}, error);
  EXPECT_NE(window, nullptr);
  // An ASSERT cannot be used in a function that returns a value, so the failed expectation above
  // is followed by an explicit return.
  if (!window) return {};
  Engine engine;
  RenderSystem renderer(engine, GlBackend::Create());
  renderer.SetSurfaceSize(960, 540);
  auto& settings = RenderWorld::Of(engine).settings;
  settings.ambientLight = Color(0.45f, 0.47f, 0.52f, 1);
  GameObject* sun = engine.CreateGameObject("Sun");
  sun->transform().SetRotation(math::Euler(50.0f, -30.0f, 0.0f));
  settings.sun = sun->AddComponent<Light>();
  GameObject* ground = engine.CreateGameObject("Ground");
  auto* renderer_ground = ground->AddComponent<MeshRenderer>();
  renderer_ground->SetMesh(MeshBuilder().AddPlane(Vec3(0), Vec2(200, 200), Color(0.45f, 0.47f, 0.45f, 1)).Build("Apron"));
  renderer_ground->SetSharedMaterial(std::make_shared<Material>("Apron"));
  // A thin box under the apron holds the vehicles up while the frames run; its top is at 0.005,
  // just below their spawn height of 0.05.
  ground->AddComponent<BoxCollider>()->SetSize(Vec3(200, 0.01f, 200));

  const auto templates = content::VehicleTemplates();
  for (std::size_t i = 0; i < templates.size(); ++i) {
    // Spacing of 7 centred on the origin: four templates stand at x -10.5, -3.5, 3.5 and 10.5.
    GameObject* car = engine.Instantiate(templates[i], Vec3(-10.5f + 7.0f * static_cast<float>(i), 0.05f, 0.0f), math::Euler(0, 0, 0));
    // The lamps on, as the main-lamp button puts them.
    auto* lamps = car->GetComponent<game::VehicleLamp>();
    lamps->LampuDepan->SetSharedMaterial(lamps->LampuPutih);
    lamps->LampuBelakang->SetSharedMaterial(lamps->LampuMerah);
    // The offset is in the lamp object's own space. The point is taken before the frames run, so
    // movement on settling is not in it.
    if (i == 0 && headlamp) *headlamp = car->transform().Find("Lampu_Depan")->TransformPoint(Vec3(-0.9f, 0.0f, 0.04f));
  }
  GameObject* camera_object = engine.CreateGameObject("Main Camera");
  camera_object->SetTag("MainCamera");
  camera_object->transform().SetPosition(eye);
  camera_object->transform().LookAt(target);
  camera_object->AddComponent<Camera>()->fieldOfView = 50.0f;
  for (int i = 0; i < 40; ++i) engine.Frame(1.0f / 60.0f);
  Image image = renderer.backend().ReadPixels();
  EXPECT_TRUE(WritePng(testing::TempDir() + file, image));
  if (headlamp) *headlamp = Camera::Main(engine)->WorldToScreenPoint(*headlamp, Vec2(960, 540));
  return image;
}

TEST(VehicleLook, LineUpFromTheFrontShowsLitHeadlamps) {
  Vec3 lamp(0.0f);
  const Image image = RenderLineUp(Vec3(9.0f, 4.5f, 24.0f), Vec3(0.0f, 1.5f, 0.0f), "vehicles_front.png", &lamp);
  ASSERT_EQ(image.width, 960);
  int brightest = 0;
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) {
      // Screen y counts from the bottom and image rows from the top, hence 540 - y: a lamp at y
      // 200 is sampled around row 340. The 7 by 7 block allows for a small shift of the lamp. The
      // camera pose must keep the lamp more than three pixels inside the picture for the index to
      // stay in range.
      const std::size_t at = (static_cast<std::size_t>(540 - static_cast<int>(lamp.y) + dy) * 960 + static_cast<int>(lamp.x) + dx) * 4;
      brightest = std::max(brightest, image.rgba[at] + image.rgba[at + 1] + image.rgba[at + 2]);
    }
  }
  EXPECT_GT(brightest, 600) << "the city bus's headlamp glows";
}

// No lamp is measured from behind, so the pointer is null and both headlamp steps are skipped.
TEST(VehicleLook, LineUpFromBehind) {
  const Image image = RenderLineUp(Vec3(-12.0f, 5.0f, -22.0f), Vec3(0.0f, 1.2f, 0.0f), "vehicles_rear.png", nullptr);
  EXPECT_EQ(image.width, 960);
}

}  // namespace
