// The showroom hall of the menu: a polished floor, a turntable podium with a lit rim, a ring
// of wall panels with light strips between them, and the lamps over the stand.
#include <cmath>

#include "content/menu/menu_screens.hpp"
#include "platform/math/color.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_world.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::MeshBuilder;
using platform::Vec3;

constexpr float kPodiumRadius = 7.5f;
// The disc, its collider and the stand point all take their height from this, so the vehicle's
// start stays level with the podium when it changes.
constexpr float kPodiumHeight = 0.35f;
// Measured from the centre to the middle of a wall panel; the corners between panels lie slightly
// farther out, at about 27.3.
constexpr float kHallRadius = 27.0f;
constexpr float kWallHeight = 10.0f;
// Keep this even: the panels alternate between two shades, and an odd count would put two equal
// ones side by side where the ring closes.
constexpr int kWallPanels = 20;

// Builds the mesh, hangs it under `parent` and returns the object so that the caller can place it
// or add a collider.
GameObject* Showpiece(platform::Engine& engine, const char* name, GameObject* parent, const MeshBuilder& mesh,
                      const char* meshName, std::shared_ptr<platform::Material> material) {
  GameObject* object = engine.CreateGameObject(name, &parent->transform());
  auto* renderer = object->AddComponent<platform::MeshRenderer>();
  renderer->SetMesh(mesh.Build(meshName));
  renderer->SetSharedMaterial(std::move(material));
  return object;
}

// A dark grey base under an emission colour, so the surface shows `glow` even where little light
// falls on it.
std::shared_ptr<platform::Material> Glowing(const char* name, const Color& glow) {
  auto material = std::make_shared<platform::Material>(name);
  material->SetColor(Color(0.15f, 0.15f, 0.15f, 1.0f));
  material->SetColor("_EmissionColor", glow);
  return material;
}

void BuildFloorAndPodium(platform::Engine& engine, GameObject* hall) {
  // The floor: dark tiles with lighter joints.
  MeshBuilder floor;
  // The box is centred half its thickness down, which puts the floor's surface at y = 0. Its side
  // of 62 reaches 31 from the centre, past the wall ring.
  floor.AddBox(Vec3(0.0f, -0.25f, 0.0f), Vec3(2.0f * kHallRadius + 8.0f, 0.5f, 2.0f * kHallRadius + 8.0f), Color(0.16f, 0.17f, 0.19f, 1.0f));
  for (int i = -7; i <= 7; ++i) {
    const float at = static_cast<float>(i) * 4.0f;
    // Each joint is 0.01 high and starts at the floor's surface, so it stands just proud of the
    // tiles instead of sharing a plane with them.
    floor.AddBox(Vec3(at, 0.005f, 0.0f), Vec3(0.06f, 0.01f, 2.0f * kHallRadius), Color(0.26f, 0.27f, 0.30f, 1.0f));
    floor.AddBox(Vec3(0.0f, 0.005f, at), Vec3(2.0f * kHallRadius, 0.01f, 0.06f), Color(0.26f, 0.27f, 0.30f, 1.0f));
  }
  GameObject* ground = Showpiece(engine, "Lantai", hall, floor, "Showroom/Floor", std::make_shared<platform::Material>("ShowroomFloor"));
  auto* ground_box = ground->AddComponent<platform::BoxCollider>();
  ground_box->SetSize(Vec3(2.0f * kHallRadius, 0.5f, 2.0f * kHallRadius));
  ground_box->SetCenter(Vec3(0.0f, -0.25f, 0.0f));

  // The turntable: a wide disc on a glowing rim.
  MeshBuilder disc;
  // The cylinder is built along the x axis; the quarter turn about z further down stands it
  // upright, so x here means up in the hall.
  disc.AddCylinderX(Vec3(0.0f), kPodiumRadius, kPodiumHeight, Color(0.30f, 0.31f, 0.34f, 1.0f), 48);
  // The lighter inset is 0.004 taller and shifted by 0.001, so its face ends 0.003 above the outer
  // disc's. With equal heights the two faces would coincide and flicker.
  disc.AddCylinderX(Vec3(0.001f, 0.0f, 0.0f), kPodiumRadius - 0.6f, kPodiumHeight + 0.004f, Color(0.42f, 0.43f, 0.46f, 1.0f), 48);
  GameObject* podium = Showpiece(engine, "Podium", hall, disc, "Showroom/Podium", std::make_shared<platform::Material>("ShowroomPodium"));
  podium->transform().SetPositionAndRotation(Vec3(0.0f, kPodiumHeight * 0.5f, 0.0f), platform::math::Euler(0.0f, 0.0f, 90.0f));
  MeshBuilder rim;
  // It reaches 0.25 beyond the disc and, raised by half its height below, stands from the floor up
  // to 0.12, so it shows as a ring round the podium's foot.
  rim.AddCylinderX(Vec3(0.0f), kPodiumRadius + 0.25f, 0.12f, Color(1.0f), 48);
  GameObject* glow = Showpiece(engine, "PodiumRim", hall, rim, "Showroom/PodiumRim", Glowing("ShowroomRim", Color(1.0f, 0.62f, 0.12f, 1.0f)));
  glow->transform().SetPositionAndRotation(Vec3(0.0f, 0.06f, 0.0f), platform::math::Euler(0.0f, 0.0f, 90.0f));
  // The stand is a box to the wheels: the vehicle rests on its top.
  GameObject* top = engine.CreateGameObject("PodiumTop", &hall->transform());
  auto* top_box = top->AddComponent<platform::BoxCollider>();
  top_box->SetSize(Vec3(2.0f * kPodiumRadius * 0.85f, kPodiumHeight, 2.0f * kPodiumRadius * 0.85f));
  // Raised by half its height, the box spans y = 0 to 0.35, and its top matches the stand point.
  top_box->SetCenter(Vec3(0.0f, kPodiumHeight * 0.5f, 0.0f));
}

void BuildWalls(platform::Engine& engine, GameObject* hall) {
  MeshBuilder walls;
  MeshBuilder strips;
  const float step = 360.0f / static_cast<float>(kWallPanels);
  // The side of a regular polygon whose sides lie kHallRadius from the centre: 2 * 27 * tan(9
  // degrees) is about 8.55, so neighbouring panels meet without a gap.
  const float width = 2.0f * kHallRadius * std::tan(3.14159265f / static_cast<float>(kWallPanels));
  for (int i = 0; i < kWallPanels; ++i) {
    const float yaw = step * static_cast<float>(i);
    const platform::Quat turn = platform::math::Euler(0.0f, yaw, 0.0f);
    const Vec3 out = turn * Vec3(0.0f, 0.0f, 1.0f);
    const float shade = i % 2 == 0 ? 0.22f : 0.27f;
    // `turn` is used twice: through `out` it places the panel on the ring, and as the box's
    // rotation it makes the thin side face the centre. The 0.4 thickness puts the inner face at
    // 26.8.
    walls.AddBox(out * kHallRadius + Vec3(0.0f, kWallHeight * 0.5f, 0.0f), Vec3(width, kWallHeight, 0.4f),
                 Color(shade, shade + 0.02f, shade + 0.06f, 1.0f), turn);
    // A skirting band and a frieze at the top of each panel.
    walls.AddBox(out * (kHallRadius - 0.25f) + Vec3(0.0f, 0.4f, 0.0f), Vec3(width, 0.8f, 0.1f), Color(0.10f, 0.10f, 0.12f, 1.0f), turn);
    // At 26.75 and 0.1 thick, this band's back touches the wall's inner face at 26.8, so it stands
    // out into the hall.
    walls.AddBox(out * (kHallRadius - 0.25f) + Vec3(0.0f, kWallHeight - 1.2f, 0.0f), Vec3(width, 0.5f, 0.1f),
                 Color(0.12f, 0.28f, 0.52f, 1.0f), turn);
    // Half a step further round is the seam between this panel and the next: 9 degrees for the
    // first one.
    const platform::Quat edge = platform::math::Euler(0.0f, yaw + step * 0.5f, 0.0f);
    const Vec3 edge_out = edge * Vec3(0.0f, 0.0f, 1.0f);
    // The strip runs from y = 1 to y = 8, clear of the skirting that ends at 0.8 and the frieze
    // that starts at 8.55.
    strips.AddBox(edge_out * (kHallRadius - 0.3f) + Vec3(0.0f, kWallHeight * 0.45f, 0.0f), Vec3(0.25f, kWallHeight * 0.7f, 0.1f), Color(1.0f), edge);
  }
  // All panels share one mesh and material; the strips are gathered in a second mesh because they
  // need the glowing material.
  Showpiece(engine, "Dinding", hall, walls, "Showroom/Walls", std::make_shared<platform::Material>("ShowroomWalls"));
  Showpiece(engine, "LampuDinding", hall, strips, "Showroom/Strips", Glowing("ShowroomStrips", Color(0.75f, 0.88f, 1.0f, 1.0f)));
}

void BuildLights(platform::Engine& engine, GameObject* hall) {
  // A reference to the render world's own settings: these changes affect everything drawn in it,
  // not just the hall.
  auto& settings = platform::RenderWorld::Of(engine).settings;
  settings.ambientMode = platform::AmbientMode::Flat;
  settings.ambientLight = Color(0.34f, 0.36f, 0.42f, 1.0f);
  settings.fog = false;

  GameObject* key = engine.CreateGameObject("Sun", &hall->transform());
  key->transform().SetRotation(platform::math::Euler(55.0f, 140.0f, 0.0f));
  auto* sun = key->AddComponent<platform::Light>();
  sun->color = Color(1.0f, 0.97f, 0.92f, 1.0f);
  sun->intensity = 1.05f;
  settings.sun = sun;

  // One lamp hangs straight above the stand and three stand around it, each about 12.7 from the
  // stand point and so within the range of 18.
  const Vec3 lamps[] = {Vec3(0.0f, 7.5f, 0.0f), Vec3(8.0f, 6.0f, 8.0f), Vec3(-8.0f, 6.0f, -8.0f), Vec3(-8.0f, 6.0f, 8.0f)};
  for (const Vec3& at : lamps) {
    GameObject* lamp = engine.CreateGameObject("Lampu", &hall->transform());
    lamp->transform().SetPosition(at);
    auto* light = lamp->AddComponent<platform::Light>();
    light->type = platform::LightType::Point;
    light->color = Color(1.0f, 0.93f, 0.80f, 1.0f);
    light->intensity = 0.8f;
    light->range = 18.0f;
  }
}

}  // namespace

// The hall object comes first because everything else is parented to it. It stays at the origin,
// and the parts are placed on that assumption. The returned reference belongs to the stand object
// and is valid only while that object exists.
platform::Transform& BuildShowroom(platform::Engine& engine) {
  GameObject* hall = engine.CreateGameObject("Showroom");
  BuildFloorAndPodium(engine, hall);
  BuildWalls(engine, hall);
  BuildLights(engine, hall);
  GameObject* stand = engine.CreateGameObject("RespawnPoint", &hall->transform());
  stand->transform().SetPositionAndRotation(Vec3(0.0f, kPodiumHeight, 0.0f), platform::math::Euler(0.0f, 0.0f, 0.0f));
  return stand->transform();
}

}  // namespace content
