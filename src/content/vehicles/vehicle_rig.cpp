#include "content/vehicles/vehicle_rig.hpp"

#include "content/liveries/livery_atlas.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cameras/cam_invert.hpp"
#include "content/cabin_sounds.hpp"
#include "content/liveries/livery_atlas.hpp"
#include "content/vehicles/strobe_sheet.hpp"
#include "content/vehicles/vehicle_parts.hpp"
#include "controls/control_strobo.hpp"
#include "controls/strobo_lamp.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/texture.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::MeshBuilder;
using platform::Vec2;
using platform::Vec3;

// One renderer drawing a pair of lamp boxes, mirrored across the centre (or one box at `x`).
GameObject* LampPair(platform::Engine& engine, const std::string& name, GameObject& root, const VehicleLook& look,
                     const Vec3& at, const Vec3& size, const char* material, bool mirrored) {
  MeshBuilder b;
  b.AddBox(Vec3(at.x, 0.0f, 0.0f), size);
  if (mirrored) b.AddBox(Vec3(-at.x, 0.0f, 0.0f), size);
  return AddVehiclePart(engine, name, root.transform(), Vec3(0.0f, at.y, at.z), b.Build("Vehicle/" + look.name + "/" + name),
                        VehicleMaterial(engine, material));
}

// The indicators of one side: a front and a rear lamp in one renderer.
GameObject* Indicators(platform::Engine& engine, const std::string& name, GameObject& root, const VehicleLook& look,
                       float x, float y, float front, float rear) {
  const Vec3 size(0.22f, 0.14f, 0.06f);
  MeshBuilder b;
  b.AddBox(Vec3(x, 0.0f, front), size);
  b.AddBox(Vec3(x, 0.0f, rear), size);
  return AddVehiclePart(engine, name, root.transform(), Vec3(0.0f, y, 0.0f), b.Build("Vehicle/" + look.name + "/" + name),
                        VehicleMaterial(engine, "LampuMati"));
}

// A light object of the lamp rig that the lamp controls switch on and off: a point light, or
// a beam (a spot light looking down the road ahead by `pitch` degrees, of `cone` degrees).
GameObject* LightObject(platform::Engine& engine, const char* name, GameObject& root, const Vec3& at, const Color& color,
                        float range, float cone = 0.0f, float pitch = 0.0f) {
  GameObject* object = AddVehiclePart(engine, name, root.transform(), at);
  auto* light = object->AddComponent<platform::Light>();
  light->type = cone > 0.0f ? platform::LightType::Spot : platform::LightType::Point;
  light->spotAngle = cone;
  light->color = color;
  light->range = range;
  light->intensity = cone > 0.0f ? 1.6f : 0.8f;
  // The lamps' own surfaces light up at every level; the light they cast is a detail.
  light->detail = true;
  object->transform().SetLocalRotation(platform::math::Euler(pitch, 0.0f, 0.0f));
  return object;
}

// What the painted leaves of the doors are drawn with: the body's livery material, and the frame
// that lays the livery on them where they stand shut.
struct DoorPaint {
  const VehicleFrame& frame;
  std::shared_ptr<platform::Material> material;
};

// The leaf `b` built around its own origin, its texture coordinates those of the body at `at`.
std::shared_ptr<platform::Mesh> PaintedLeaf(const MeshBuilder& b, const std::string& name, const DoorPaint& paint, const Vec3& at) {
  const std::shared_ptr<platform::Mesh> built = b.Build(name);
  std::vector<platform::Vertex> vertices = built->vertices();
  for (platform::Vertex& v : vertices) v.uv = LiveryUV(paint.frame, v.position + at, v.normal);
  return std::make_shared<platform::Mesh>(name, std::move(vertices), built->indices());
}

// A door: the hinge node carries the name; the leaf hangs off it towards `leafOffset`.
void Door(platform::Engine& engine, const char* name, GameObject& root, const VehicleLook& look, const DoorPaint& paint,
          const Vec3& hinge, const Vec3& leafOffset, const Vec3& leafSize) {
  GameObject* node = AddVehiclePart(engine, name, root.transform(), hinge);
  const std::string mesh_name = "Vehicle/" + look.name + "/" + name;
  const auto leaf_mesh = [&](const MeshBuilder& b) {
    return engine.assets().GetOrCreate<platform::Mesh>(mesh_name, [&] { return PaintedLeaf(b, mesh_name, paint, hinge + leafOffset); });
  };
  MeshBuilder b;
  if (leafSize.y > 1.2f) {
    // Tall leaves: a frame around a see-through pane in the upper part.
    const float pane_y = leafSize.y * 0.18f, pane_h = leafSize.y * 0.5f, pane_l = leafSize.z * 0.8f;
    const float top = leafSize.y * 0.5f, bottom = -top;
    const float pane_top = pane_y + pane_h * 0.5f, pane_bottom = pane_y - pane_h * 0.5f;
    b.AddBox(Vec3(0.0f, (bottom + pane_bottom) * 0.5f, 0.0f), Vec3(leafSize.x, pane_bottom - bottom, leafSize.z));
    b.AddBox(Vec3(0.0f, (pane_top + top) * 0.5f, 0.0f), Vec3(leafSize.x, top - pane_top, leafSize.z));
    for (const float end : {-1.0f, 1.0f}) {
      const float edge = (leafSize.z - pane_l) * 0.5f;
      b.AddBox(Vec3(0.0f, pane_y, end * (pane_l + edge) * 0.5f), Vec3(leafSize.x, pane_h, edge));
    }
    GameObject* leaf = AddVehiclePart(engine, std::string(name) + " Daun", node->transform(), leafOffset, leaf_mesh(b),
                                      paint.material);
    AddVehiclePart(engine, std::string(name) + " Kaca", leaf->transform(), Vec3(0.0f, pane_y, 0.0f),
                   VehicleBoxMesh(engine, "Vehicle/" + look.name + "/" + name + "/Glass", Vec3(leafSize.x * 0.5f, pane_h, pane_l),
                                  Color(0.13f, 0.2f, 0.28f, 1.0f)),
                   VehicleMaterial(engine, "Vehicle/Glass"));
    return;
  }
  b.AddBox(Vec3(0.0f), leafSize);
  AddVehiclePart(engine, std::string(name) + " Daun", node->transform(), leafOffset, leaf_mesh(b), paint.material);
}

void Doors(platform::Engine& engine, GameObject& root, const VehicleLook& look, const VehicleFrame& f,
           const std::shared_ptr<platform::Material>& livery) {
  const DoorPaint paint{f, livery};
  const float w = f.halfWidth + 0.03f;
  switch (look.style) {
    case BodyStyle::CityBus:
    case BodyStyle::Coach: {
      const float h = f.top - f.bottom - 0.5f;
      const float y = f.bottom + 0.15f + h * 0.5f;
      const float len = 1.1f;
      Door(engine, "Pintu_Kiri", root, look, paint, Vec3(-w, y, f.front - 0.35f), Vec3(0.0f, 0.0f, -len * 0.5f), Vec3(0.06f, h, len));
      Door(engine, "Pintu_Kanan", root, look, paint, Vec3(w, y, f.front - 0.35f), Vec3(0.0f, 0.0f, -len * 0.5f), Vec3(0.06f, h, len));
      if (look.style == BodyStyle::Coach) {
        Door(engine, "Pintu_Mesin", root, look, paint, Vec3(0.0f, f.windscreenBottom + 0.2f, f.rear - 0.05f),
             Vec3(0.0f, -0.5f, -0.02f), Vec3(f.halfWidth * 1.6f, 1.0f, 0.06f));
        Door(engine, "Pintu_Bagasi", root, look, paint, Vec3(-w - 0.01f, f.windscreenBottom - 0.4f, -0.5f),
             Vec3(0.0f, -0.35f, 0.0f), Vec3(0.05f, 0.7f, 1.8f));
      }
      break;
    }
    case BodyStyle::BoxTruck:
      Door(engine, "Pintu_Bagasi", root, look, paint, Vec3(-f.halfWidth, (f.bottom + 0.5f + f.top) * 0.5f, f.rear - 0.04f),
           Vec3(f.halfWidth, 0.0f, 0.0f), Vec3(f.halfWidth * 2.0f - 0.1f, f.top - f.bottom - 0.6f, 0.05f));
      break;
    case BodyStyle::Pickup:
      Door(engine, "Pintu_Bagasi", root, look, paint, Vec3(0.0f, f.bottom + 0.3f, f.rear - 0.03f),
           Vec3(0.0f, (f.windscreenBottom - f.bottom - 0.25f) * 0.5f, 0.0f),
           Vec3(f.halfWidth * 2.0f - 0.05f, f.windscreenBottom - f.bottom - 0.25f, 0.06f));
      break;
  }
}

std::shared_ptr<const platform::AnimatorController> WiperSweep(platform::Engine& engine) {
  return engine.assets().GetOrCreate<platform::AnimatorController>("Vehicle/WiperSweep", [] {
    auto clip = std::make_shared<platform::AnimationClip>();
    clip->name = "Sweep";
    clip->loop = true;
    clip->Rotations("", {{0.0f, Vec3(0.0f, 0.0f, 8.0f)}, {0.6f, Vec3(0.0f, 0.0f, 88.0f)}, {1.2f, Vec3(0.0f, 0.0f, 8.0f)}});
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->name = "WiperSweep";
    controller->AddState(0, "Sweep", clip);
    return controller;
  });
}

void Wipers(platform::Engine& engine, GameObject& root, const VehicleLook& look, const VehicleFrame& f) {
  // The assembly sits at the front, 1 unit up; the arms rest on the bottom of the windscreen.
  const float windscreen_z = look.style == BodyStyle::CityBus || look.style == BodyStyle::Coach ? f.front + 0.03f
                                                                                               : f.front - 0.28f;
  GameObject* wiper = AddVehiclePart(engine, "Wiper", root.transform(), Vec3(0.0f, 1.0f, f.front));
  const float arm = std::min(1.0f, f.halfWidth * 0.7f);
  auto mesh = MeshBuilder().AddBox(Vec3(arm * 0.5f, 0.0f, 0.0f), Vec3(arm, 0.05f, 0.04f), Color(0.05f, 0.05f, 0.05f, 1))
                  .Build("Vehicle/" + look.name + "/WiperArm");
  for (const float side : {-1.0f, 1.0f}) {
    GameObject* blade = AddVehiclePart(engine, side < 0 ? "wiper-kiri" : "wiper-kanan", wiper->transform(),
                                       Vec3(side * f.halfWidth * 0.55f - arm * 0.35f, f.windscreenBottom + 0.12f - 1.0f,
                                            windscreen_z - f.front + 0.02f),
                                       mesh);
    blade->transform().SetLocalRotation(platform::math::Euler(0.0f, 0.0f, 8.0f));
    // The sweep: up across the glass and back to rest, over and over while the player runs.
    auto* player = blade->AddComponent<platform::Animator>();
    player->SetController(WiperSweep(engine));
    player->SetEnabled(false);
  }
  GameObject* sound = AddVehiclePart(engine, "wiper_Suara", wiper->transform(), Vec3(0.0f));
  auto* source = sound->AddComponent<platform::AudioSource>();
  source->loop = true;
  source->volume = 0.5f;
  source->clip = CabinClip(engine, kWiperClip);
}

bool IsBus(const VehicleLook& look) { return look.style == BodyStyle::CityBus || look.style == BodyStyle::Coach; }

// Where the driver's eye sits: over the seat on the driver's side, behind the wheel.
Vec3 EyePoint(const VehicleLook& look, const VehicleFrame& f) {
  const bool bus = IsBus(look);
  const float x = f.driverSide * (f.halfWidth - 0.6f);
  // In a cab the eye stays well under the roof, however low the roof is.
  const float y = bus ? f.windscreenBottom + 0.62f : std::min(f.windscreenBottom + 0.55f, f.cabTop - 0.42f);
  return Vec3(x, y, bus ? f.front - 1.7f : f.front - 1.55f);
}

// The driver looks a little down the road, so that the wheel and the dashboard are in view.
constexpr float kEyePitch = 9.0f;

// The inside the driver sees: dashboard with the instrument hood, the pillars beside and the
// header above the windscreen, the inner door and wall panels below the side windows, a roof
// lining in cabs, the seat and the wheel. The body's own boxes are not drawn from inside.
void Cabin(platform::Engine& engine, GameObject& root, const VehicleLook& look, const VehicleFrame& f) {
  const bool bus = IsBus(look);
  const Vec3 eye = EyePoint(look, f);
  const float belt = f.windscreenBottom;
  const float w = f.halfWidth;
  const float glass_z = bus ? f.front - 0.1f : f.front - 0.42f;
  const float roof = bus ? f.top - 0.25f : f.cabTop - 0.12f;
  const float cabin_rear = bus ? f.front - 3.0f : f.cabRear + 0.05f;
  const Color dash(0.13f, 0.13f, 0.14f, 1.0f);
  const Color trim(0.32f, 0.31f, 0.3f, 1.0f);
  const Color pillar = look.paint * 0.55f + Color(0.0f, 0.0f, 0.0f, 0.45f);

  MeshBuilder b;
  auto span = [&b](const Vec3& lo, const Vec3& hi, const Color& color) { b.AddBox((lo + hi) * 0.5f, hi - lo, color); };
  // Dashboard across the front, its top just under the windscreen, and the instrument hood.
  span(Vec3(-w + 0.08f, belt - 0.45f, glass_z - 0.6f), Vec3(w - 0.08f, belt + 0.04f, glass_z), dash);
  span(Vec3(eye.x - 0.32f, belt + 0.04f, glass_z - 0.62f), Vec3(eye.x + 0.32f, belt + 0.16f, glass_z - 0.3f),
       Color(0.06f, 0.06f, 0.07f, 1.0f));
  // Dials under the hood.
  for (const float dx : {-0.12f, 0.12f}) {
    span(Vec3(eye.x + dx - 0.06f, belt + 0.03f, glass_z - 0.63f), Vec3(eye.x + dx + 0.06f, belt + 0.13f, glass_z - 0.61f),
         Color(0.55f, 0.58f, 0.6f, 1.0f));
  }
  // The floor of the driver's place (over the body's belt band, which would show from above).
  span(Vec3(-w + 0.05f, belt + 0.005f, cabin_rear), Vec3(w - 0.05f, belt + 0.02f, glass_z - 0.6f), Color(0.1f, 0.1f, 0.1f, 1));
  // Windscreen pillars and header.
  for (const float side : {-1.0f, 1.0f}) {
    span(Vec3(side * w - 0.09f, belt, glass_z - 0.14f), Vec3(side * w + 0.09f, roof, glass_z + 0.02f), pillar);
  }
  span(Vec3(-w, roof - 0.16f, glass_z - 0.12f), Vec3(w, roof, glass_z + 0.02f), pillar);
  // Inner panels below the side windows along the cabin.
  for (const float side : {-1.0f, 1.0f}) {
    const float x = side * (w - 0.08f);
    span(Vec3(x - 0.03f, belt - 0.6f, cabin_rear), Vec3(x + 0.03f, belt + 0.08f, glass_z - 0.14f), trim);
  }
  if (!bus) {
    // Cabs: roof lining, the back wall, and the pillar beside the driver's shoulder.
    span(Vec3(-w + 0.02f, roof - 0.04f, f.cabRear), Vec3(w - 0.02f, roof, glass_z), trim);
    span(Vec3(-w, belt - 0.6f, f.cabRear), Vec3(w, roof, f.cabRear + 0.05f), trim);
    for (const float side : {-1.0f, 1.0f}) {
      span(Vec3(side * w - 0.08f, belt, f.cabRear), Vec3(side * w + 0.08f, roof, f.cabRear + 0.2f), pillar);
    }
  }
  AddVehiclePart(engine, "Kabin", root.transform(), Vec3(0.0f), b.Build("Vehicle/" + look.name + "/Cabin"));

  const float seat_y = belt - 0.2f;
  AddVehiclePart(engine, "Kursi", root.transform(), Vec3(eye.x, seat_y + 0.35f, eye.z - 0.3f),
                 VehicleBoxMesh(engine, "Vehicle/Seat", Vec3(0.55f, 0.9f, 0.15f), Color(0.2f, 0.22f, 0.3f, 1)));
  // The wheel turns about its own z axis; the rim is a ring of spokes facing the driver.
  GameObject* wheel = AddVehiclePart(engine, "Setir", root.transform(),
                                     Vec3(eye.x, belt + 0.02f, glass_z - (bus ? 0.95f : 0.66f)));
  wheel->transform().SetLocalRotation(platform::math::Euler(bus ? -55.0f : -25.0f, 0.0f, 0.0f));
  MeshBuilder rim;
  const Color black(0.05f, 0.05f, 0.05f, 1);
  constexpr int kSegments = 16;
  const float r = bus ? 0.24f : 0.19f;
  for (int i = 0; i < kSegments; ++i) {
    const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / kSegments;
    rim.AddBox(Vec3(std::cos(a) * r, std::sin(a) * r, 0.0f), Vec3(0.1f, 0.035f, 0.035f), black,
               platform::math::Euler(0.0f, 0.0f, a * 57.29578f + 90.0f));
  }
  // Three spokes and the hub; the top spoke is missing, as on most wheels, so the turn shows.
  rim.AddBox(Vec3(0.0f), Vec3(0.09f, 0.09f, 0.05f), Color(0.2f, 0.2f, 0.22f, 1));
  for (const float deg : {0.0f, 180.0f, 270.0f}) {
    const float a = deg / 57.29578f;
    rim.AddBox(Vec3(std::cos(a) * r * 0.5f, std::sin(a) * r * 0.5f, 0.0f), Vec3(r, 0.03f, 0.02f),
               Color(0.25f, 0.25f, 0.27f, 1), platform::math::Euler(0.0f, 0.0f, deg));
  }
  AddVehiclePart(engine, "Setir Rim", wheel->transform(), Vec3(0.0f), rim.Build("Vehicle/SteeringWheel/" + look.name));
  AddVehiclePart(engine, "Setir Kolom", root.transform(), Vec3(eye.x, belt - 0.12f, glass_z - (bus ? 0.78f : 0.5f)),
                 VehicleBoxMesh(engine, "Vehicle/SteeringColumn", Vec3(0.07f, 0.07f, 0.35f), black))
      ->transform()
      .SetLocalRotation(platform::math::Euler(bus ? -55.0f : -25.0f, 0.0f, 0.0f));
  AddVehiclePart(engine, "CameraSopir", root.transform(), eye)
      ->transform()
      .SetLocalRotation(platform::math::Euler(kEyePitch, 0.0f, 0.0f));
}

// Mirror sizes (width, height) and the texture each mirror camera draws into: small, with the
// texture's shape following the glass, so the pair costs no more than two 256×128 views.
struct MirrorShape {
  float width;
  float height;
  int textureWidth;
  int textureHeight;
  float fieldOfView;
};

MirrorShape MirrorShapeOf(const VehicleLook& look) {
  if (IsBus(look)) return {0.26f, 0.46f, 128, 256, 46.0f};
  if (look.style == BodyStyle::BoxTruck) return {0.24f, 0.38f, 128, 256, 44.0f};
  return {0.26f, 0.16f, 256, 128, 26.0f};
}

// The outside mirrors: arm and housing belong to the body; the mirror set "SpionSet" holds the
// glass that shows the mirror cameras' pictures and the cameras themselves, so that nothing of it
// draws while the set is hidden (every view but the driver's).
void Mirrors(platform::Engine& engine, GameObject& root, const VehicleLook& look, const VehicleFrame& f) {
  GameObject* set = AddVehiclePart(engine, "SpionSet", root.transform(), Vec3(0.0f));
  const bool bus = IsBus(look);
  const MirrorShape shape = MirrorShapeOf(look);
  const Vec3 eye = EyePoint(look, f);
  // Bus mirrors hang ahead of the windscreen, seen through it; cab mirrors stand on the wings.
  const float y = bus ? eye.y + 0.3f : f.windscreenBottom + 0.25f;
  const Color housing(0.08f, 0.08f, 0.09f, 1);
  for (const float side : {-1.0f, 1.0f}) {
    const std::string name = side < 0 ? "Kiri" : "Kanan";
    // Out far enough to be seen past the windscreen pillars from the driver's seat.
    // The driver's own side sits nearer and farther out, clear of the pillar beside the driver.
    const bool near_side = side == f.driverSide;
    const float reach = bus ? (near_side ? 0.5f : 0.12f) : 0.3f;
    const float z = bus ? f.front + (near_side ? 0.2f : 0.6f) : f.front - 0.2f;
    const Vec3 head(side * (f.halfWidth + reach), y, z);
    // The arm reaches from the body to the head; the head turns its glass toward the driver.
    MeshBuilder arm;
    if (bus) {
      // From the roof's front corner forward and down to the head.
      const float ahead = z - f.front;
      arm.AddBox(Vec3(-side * reach * 0.5f, 0.0f, -ahead * 0.5f), Vec3(reach + 0.04f, 0.04f, ahead + 0.04f), housing);
      arm.AddBox(Vec3(-side * reach, (f.top - 0.2f - y) * 0.5f, -ahead), Vec3(0.04f, f.top - 0.2f - y, 0.04f), housing);
    } else {
      arm.AddBox(Vec3(-side * reach * 0.5f, -0.12f, 0.0f), Vec3(reach, 0.04f, 0.05f), housing);
    }
    GameObject* mirror = AddVehiclePart(engine, "Spion " + name, root.transform(), head,
                                        arm.Build("Vehicle/" + look.name + "/MirrorArm" + name));
    const platform::Quat facing = platform::math::LookRotation(head - eye);
    GameObject* head_part = AddVehiclePart(
        engine, "Spion " + name + " Kepala", mirror->transform(), Vec3(0.0f),
        MeshBuilder()
            .AddBox(Vec3(0.0f, 0.0f, 0.03f), Vec3(shape.width + 0.04f, shape.height + 0.04f, 0.07f), housing)
            .AddQuad(Vec3(0.0f, 0.0f, -0.006f), Vec2(shape.width, shape.height), Color(0.35f, 0.4f, 0.45f, 1))
            .Build("Vehicle/" + look.name + "/MirrorHead"));
    head_part->transform().SetLocalRotation(facing);

    auto texture = platform::Texture::RenderTarget("Spion " + name, shape.textureWidth, shape.textureHeight);
    auto material = std::make_shared<platform::Material>("Spion " + name, std::string(platform::shaders::kUnlit));
    material->SetMainTexture(texture);
    GameObject* glass = AddVehiclePart(engine, "Kaca Spion " + name, set->transform(),
                                       head + platform::math::Rotate(facing, Vec3(0.0f, 0.0f, -0.012f)),
                                       engine.assets().GetOrCreate<platform::Mesh>(
                                           "Vehicle/" + look.name + "/MirrorGlass",
                                           [&] { return MeshBuilder().AddQuad(Vec3(0.0f), Vec2(shape.width, shape.height)).Build("MirrorGlass"); }),
                                       material);
    glass->transform().SetLocalRotation(facing);
    glass->GetComponent<platform::MeshRenderer>()->castShadows = false;

    // The camera looks back along the flank, a little outward and down, and sees only so far.
    GameObject* eye_object = AddVehiclePart(engine, "Kamera Spion " + name, set->transform(), head + Vec3(0.0f, 0.0f, -0.1f));
    eye_object->transform().SetLocalRotation(platform::math::Euler(4.0f, 180.0f - side * 9.0f, 0.0f));
    auto* camera = eye_object->AddComponent<platform::Camera>();
    camera->targetTexture = texture;
    camera->fieldOfView = shape.fieldOfView;
    camera->nearClipPlane = 0.2f;
    camera->farClipPlane = 120.0f;
    eye_object->AddComponent<game::CamInvert>()->cam = camera;
  }
}

// A strobe surface: its material switches between strobe off and on, and while on its emission
// sheet plays (ControlStrobo watches the material, StroboLamp plays the frames).
void StrobeSurface(GameObject& part, const std::shared_ptr<platform::Texture>& sheet) {
  auto* lamp = part.AddComponent<game::StroboLamp>();
  // Fast chases on the bar, then a slower ping-pong, then random flashes.
  lamp->Animations = {game::TAnimation{sheet, game::TOrder::Order, 3, kStrobeSheetColumns, kStrobeSheetRows, 12.0f},
                      game::TAnimation{sheet, game::TOrder::PingPong, 2, kStrobeSheetColumns, kStrobeSheetRows, 8.0f},
                      game::TAnimation{sheet, game::TOrder::Random, 2, kStrobeSheetColumns, kStrobeSheetRows, 10.0f}};
  lamp->SetEnabled(false);
  part.AddComponent<game::ControlStrobo>();
}

// The light bar across the cab roof and the pair of strobe lamps in the grille.
void Strobes(platform::Engine& engine, GameObject& root, const VehicleLook& look, const VehicleFrame& f) {
  const auto sheet = StrobeSheet(engine);
  const float roof = look.style == BodyStyle::CityBus || look.style == BodyStyle::Coach ? f.top : f.cabTop;
  const float bar_z = look.style == BodyStyle::CityBus || look.style == BodyStyle::Coach ? f.front - 0.6f : f.cabRear + 0.55f;
  GameObject* bar = AddVehiclePart(engine, "StroboList", root.transform(), Vec3(0.0f, roof + 0.09f, bar_z),
                                   VehicleBoxMesh(engine, "Vehicle/" + look.name + "/StroboList",
                                                  Vec3(f.halfWidth * 1.5f, 0.16f, 0.28f), Color(1.0f)),
                                   VehicleMaterial(engine, "LampuStroboOff"));
  StrobeSurface(*bar, sheet);
  MeshBuilder grille;
  for (const float side : {-1.0f, 1.0f}) grille.AddBox(Vec3(side * 0.32f, 0.0f, 0.0f), Vec3(0.22f, 0.1f, 0.05f));
  GameObject* lamps = AddVehiclePart(engine, "StroboLamp", root.transform(), Vec3(0.0f, f.bottom + 0.8f, f.front + 0.03f),
                                     grille.Build("Vehicle/" + look.name + "/StroboLamp"), VehicleMaterial(engine, "LampuStroboOff"));
  StrobeSurface(*lamps, sheet);
}

}  // namespace

void AddVehicleRig(platform::Engine& engine, GameObject& root, const VehicleLook& look, const VehicleFrame& f,
                   const std::shared_ptr<platform::Material>& livery) {
  // The placeholder that stands in for parts a model does not have.
  AddVehiclePart(engine, "Dummy", root.transform(), Vec3(0.0f))->AddComponent<platform::MeshRenderer>();

  const bool bus = look.style == BodyStyle::CityBus || look.style == BodyStyle::Coach;
  const float lamp_y = f.bottom + 0.55f;
  const float lamp_x = f.halfWidth - 0.35f;
  LampPair(engine, "Lampu_Depan", root, look, Vec3(lamp_x, lamp_y, f.front + 0.03f), Vec3(0.4f, 0.2f, 0.06f), "LampuMati", true);
  LampPair(engine, "Lampu_Belakang", root, look, Vec3(lamp_x, lamp_y + 0.2f, f.rear - 0.14f), Vec3(0.3f, 0.3f, 0.06f),
           "LampuMati", true);
  Indicators(engine, "Lampu_Reting_Kanan", root, look, f.halfWidth - 0.1f, lamp_y + 0.25f, f.front + 0.03f, f.rear - 0.03f);
  Indicators(engine, "Lampu_Reting_Kiri", root, look, -f.halfWidth + 0.1f, lamp_y + 0.25f, f.front + 0.03f, f.rear - 0.03f);
  if (bus) {
    // The upper lamp cluster at the back of a bus.
    LampPair(engine, "LampuBelakangG", root, look, Vec3(lamp_x, f.top - 0.45f, f.rear - 0.03f), Vec3(0.25f, 0.25f, 0.06f),
             "LampuMati", true);
    Indicators(engine, "LampuRetingKananG", root, look, f.halfWidth - 0.1f, f.top - 0.2f, f.front + 0.03f, f.rear - 0.03f);
    Indicators(engine, "LampuRetingKiriG", root, look, -f.halfWidth + 0.1f, f.top - 0.2f, f.front + 0.03f, f.rear - 0.03f);
  }
  // The dipped beam lights the road some 30 m ahead, the high beam twice as far.
  LightObject(engine, "LampuDepan", root, Vec3(0.0f, 1.0f, f.front + 0.1f), Color(1.0f, 0.97f, 0.85f, 1), 32.0f, 70.0f, 7.0f);
  LightObject(engine, "LampuBelakang", root, Vec3(0.0f, 0.8f, f.rear - 0.1f), Color(1.0f, 0.1f, 0.05f, 1), 4.0f);
  LightObject(engine, "LampuJauh", root, Vec3(0.0f, 1.0f, f.front + 0.2f), Color(1.0f, 1.0f, 0.95f, 1), 70.0f, 50.0f, 2.5f);
  LightObject(engine, "Reting", root, Vec3(0.0f, lamp_y + 0.25f, 0.0f), Color(1.0f, 0.6f, 0.05f, 1), 3.0f);

  if (look.strobe) Strobes(engine, root, look, f);
  Doors(engine, root, look, f, livery);
  Wipers(engine, root, look, f);
  Cabin(engine, root, look, f);
  Mirrors(engine, root, look, f);
}

}  // namespace content
