// The body-kit parts of the player's vehicles: bumpers, side skirts, spoilers and rim sets, each
// a low-poly mesh of its own that the garage shows or hides, sized from the vehicle's frame.
#include "content/vehicles/vehicle_kits.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "content/vehicles/vehicle_parts.hpp"
#include "garage/body_kit.hpp"
#include "garage/vehicle_camber.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "platform/render/mesh_builder.hpp"

namespace content {
namespace {
// Named apart: the body builders' helpers share this file's unity batch.
namespace kit {

using platform::Color;
using platform::GameObject;
using platform::MeshBuilder;
using platform::Quat;
using platform::Vec3;

const Color kChrome(0.78f, 0.8f, 0.82f, 1.0f);
const Color kBlack(0.05f, 0.05f, 0.055f, 1.0f);
const Color kSatin(0.13f, 0.13f, 0.14f, 1.0f);
const Color kCarbon(0.09f, 0.09f, 0.1f, 1.0f);
const Color kFog(0.95f, 0.9f, 0.62f, 1.0f);
const Color kReflector(0.7f, 0.05f, 0.04f, 1.0f);

void Span(MeshBuilder& b, const Vec3& lo, const Vec3& hi, const Color& color) { b.AddBox((lo + hi) * 0.5f, hi - lo, color); }

bool IsBus(const VehicleLook& look) { return look.style == BodyStyle::CityBus || look.style == BodyStyle::Coach; }

// What one item is drawn from: the vehicle's frame and look, and its wheels' places.
struct KitShape {
  const VehicleLook& look;
  const VehicleFrame& f;
  const platform::VehicleTuning& t;
};

// The stretches of the lower body between the wheel arches, from rear to front.
std::vector<std::pair<float, float>> Sills(const KitShape& s) {
  std::vector<float> wheels;
  for (const platform::AxleTuning& axle : s.t.axles) wheels.push_back(axle.z);
  std::sort(wheels.begin(), wheels.end());
  const float arch = s.t.wheelRadius + 0.14f;
  // A truck's and a pickup's cab ends at the front axle's arch; a bus's front overhang holds the door.
  float z = s.f.rear + 0.3f;
  std::vector<std::pair<float, float>> out;
  for (const float w : wheels) {
    if (w - arch > z + 0.3f) out.emplace_back(z, w - arch);
    z = std::max(z, w + arch);
  }
  const float end = s.f.front - (IsBus(s.look) ? 1.55f : 0.3f);
  if (end > z + 0.3f) out.emplace_back(z, end);
  return out;
}

// Front bumpers: the factory bar, a sport bumper with splitter, intake and fog lamps, a bar with
// a chrome push guard.
void FrontBumper(MeshBuilder& b, const KitShape& s, int item) {
  const VehicleFrame& f = s.f;
  const bool bus = IsBus(s.look);
  const float w = f.halfWidth + (bus ? 0.02f : 0.03f);
  const float z0 = bus ? f.front : f.front - 0.05f;
  const float h = bus ? 0.35f : 0.3f;
  switch (item) {
    case 0: Span(b, Vec3(-w, f.bottom, z0), Vec3(w, f.bottom + h, f.front + 0.12f), s.look.trim); break;
    case 1:
      Span(b, Vec3(-w, f.bottom - 0.06f, z0), Vec3(w, f.bottom + h + 0.05f, f.front + 0.16f), kSatin);
      Span(b, Vec3(-w + 0.1f, f.bottom - 0.11f, f.front + 0.02f), Vec3(w - 0.1f, f.bottom - 0.06f, f.front + 0.27f), kBlack);
      Span(b, Vec3(-w * 0.45f, f.bottom + 0.02f, f.front + 0.16f), Vec3(w * 0.45f, f.bottom + 0.22f, f.front + 0.175f), kBlack);
      for (const float side : {-1.0f, 1.0f}) {
        Span(b, Vec3(side * (w - 0.3f) - 0.12f, f.bottom + 0.06f, f.front + 0.16f),
             Vec3(side * (w - 0.3f) + 0.12f, f.bottom + 0.16f, f.front + 0.18f), kFog);
      }
      break;
    case 2: {
      Span(b, Vec3(-w, f.bottom, z0), Vec3(w, f.bottom + h, f.front + 0.12f), kSatin);
      const float zg = f.front + 0.24f, top = f.bottom + (bus ? 0.95f : 0.85f), tube = 0.07f;
      for (const float x : {-(w - 0.25f), -0.35f, 0.35f, w - 0.25f}) {
        Span(b, Vec3(x - tube * 0.5f, f.bottom + 0.05f, zg - tube * 0.5f), Vec3(x + tube * 0.5f, top, zg + tube * 0.5f), kChrome);
      }
      for (const float y : {f.bottom + h * 0.6f, top - tube}) {
        Span(b, Vec3(-(w - 0.25f), y, zg - tube * 0.5f), Vec3(w - 0.25f, y + tube, zg + tube * 0.5f), kChrome);
      }
      // Where the guard meets the bumper.
      for (const float x : {-0.35f, 0.35f}) {
        Span(b, Vec3(x - 0.05f, f.bottom + 0.1f, f.front + 0.12f), Vec3(x + 0.05f, f.bottom + 0.2f, zg), kChrome);
      }
      break;
    }
    default: break;
  }
}

// The factory rear bar of each body style.
void RearBar(MeshBuilder& b, const KitShape& s, const Color& color) {
  const VehicleFrame& f = s.f;
  switch (s.look.style) {
    case BodyStyle::CityBus:
    case BodyStyle::Coach:
      Span(b, Vec3(-f.halfWidth - 0.02f, f.bottom, f.rear - 0.12f), Vec3(f.halfWidth + 0.02f, f.bottom + 0.35f, f.rear), color);
      break;
    case BodyStyle::BoxTruck:
      Span(b, Vec3(-f.halfWidth, f.bottom - 0.1f, f.rear - 0.1f), Vec3(f.halfWidth, f.bottom + 0.1f, f.rear), color);
      break;
    case BodyStyle::Pickup:
      Span(b, Vec3(-f.halfWidth - 0.03f, f.bottom, f.rear - 0.1f), Vec3(f.halfWidth + 0.03f, f.bottom + 0.25f, f.rear), color);
      break;
  }
}

// Rear bumpers: the factory bar, a diffuser with fins and reflectors, a chrome step with a tow ball.
void RearBumper(MeshBuilder& b, const KitShape& s, int item) {
  const VehicleFrame& f = s.f;
  const float w = f.halfWidth;
  switch (item) {
    case 0: RearBar(b, s, s.look.trim); break;
    case 1: {
      RearBar(b, s, kSatin);
      const float low = f.bottom - (s.look.style == BodyStyle::BoxTruck ? 0.1f : 0.0f);
      Span(b, Vec3(-w + 0.15f, low - 0.05f, f.rear - 0.2f), Vec3(w - 0.15f, low, f.rear + 0.35f), kCarbon);
      for (int i = 0; i < 5; ++i) {
        const float x = (static_cast<float>(i) - 2.0f) * (w - 0.3f) * 0.45f;
        Span(b, Vec3(x - 0.02f, low - 0.16f, f.rear - 0.22f), Vec3(x + 0.02f, low - 0.05f, f.rear + 0.3f), kCarbon);
      }
      for (const float side : {-1.0f, 1.0f}) {
        Span(b, Vec3(side * (w - 0.2f) - 0.12f, low + 0.05f, f.rear - 0.13f),
             Vec3(side * (w - 0.2f) + 0.12f, low + 0.1f, f.rear - 0.11f), kReflector);
      }
      break;
    }
    case 2: {
      RearBar(b, s, s.look.trim);
      const float low = f.bottom - (s.look.style == BodyStyle::BoxTruck ? 0.1f : 0.0f);
      Span(b, Vec3(-w * 0.7f, low - 0.06f, f.rear - 0.32f), Vec3(w * 0.7f, low + 0.01f, f.rear - 0.05f), kChrome);
      // Ribs on the step, and the tow hitch under it.
      for (int i = -3; i <= 3; ++i) {
        const float x = static_cast<float>(i) * w * 0.18f;
        Span(b, Vec3(x - 0.015f, low + 0.01f, f.rear - 0.31f), Vec3(x + 0.015f, low + 0.025f, f.rear - 0.06f), kSatin);
      }
      Span(b, Vec3(-0.05f, low - 0.16f, f.rear - 0.45f), Vec3(0.05f, low - 0.08f, f.rear), kBlack);
      Span(b, Vec3(-0.06f, low - 0.1f, f.rear - 0.52f), Vec3(0.06f, low + 0.02f, f.rear - 0.4f), kChrome);
      break;
    }
    default: break;
  }
}

// Side skirts: none (item 0), a chrome sill strip, a deep skirt with a pin line.
void SideSkirt(MeshBuilder& b, const KitShape& s, int item) {
  const float w = s.f.halfWidth;
  const float y = s.f.bottom;
  for (const auto& [z0, z1] : Sills(s)) {
    for (const float side : {-1.0f, 1.0f}) {
      const float in = side * (w - 0.01f), out1 = side * (w + 0.04f), out2 = side * (w + 0.08f);
      if (item == 1) {
        Span(b, Vec3(std::min(in, out1), y + 0.04f, z0), Vec3(std::max(in, out1), y + 0.14f, z1), kChrome);
      } else if (item == 2) {
        Span(b, Vec3(std::min(in, out2), y - 0.12f, z0), Vec3(std::max(in, out2), y + 0.28f, z1), kSatin);
        Span(b, Vec3(std::min(out2, out2 + side * 0.01f), y + 0.2f, z0 + 0.05f),
             Vec3(std::max(out2, out2 + side * 0.01f), y + 0.24f, z1 - 0.05f), kChrome);
        // The lower lip turns out a little.
        Span(b, Vec3(std::min(in, out2 + side * 0.04f), y - 0.14f, z0), Vec3(std::max(in, out2 + side * 0.04f), y - 0.1f, z1),
             kBlack);
      }
    }
  }
}

// A plate of `size` at `center` pitched by `pitch` degrees (positive: the rear edge up).
void Plate(MeshBuilder& b, const Vec3& center, const Vec3& size, float pitch, const Color& color) {
  b.AddBox(center, size, color, platform::math::Euler(pitch, 0.0f, 0.0f));
}

// Spoilers: none (item 0); a lip along the rear roof edge (a ducktail on a pickup's tailgate);
// a wing on struts (a truck gets a cab-roof wind deflector, a pickup a wing over its cab).
void Spoiler(MeshBuilder& b, const KitShape& s, int item) {
  const VehicleFrame& f = s.f;
  const float w = f.halfWidth;
  const bool pickup = s.look.style == BodyStyle::Pickup;
  const bool truck = s.look.style == BodyStyle::BoxTruck;
  if (item == 1) {
    if (pickup) {
      const float top = f.windscreenBottom + 0.05f;
      Plate(b, Vec3(0.0f, top + 0.04f, f.rear + 0.08f), Vec3(2.0f * w - 0.06f, 0.05f, 0.22f), 12.0f, kCarbon);
    } else {
      Plate(b, Vec3(0.0f, f.top + 0.06f, f.rear + 0.22f), Vec3(2.0f * w - 0.1f, 0.05f, 0.5f), 10.0f, kCarbon);
      for (const float side : {-1.0f, 1.0f}) {
        Span(b, Vec3(side * (w - 0.05f) - 0.025f, f.top, f.rear + 0.02f), Vec3(side * (w - 0.05f) + 0.025f, f.top + 0.12f, f.rear + 0.45f),
             kCarbon);
      }
    }
  } else if (item == 2) {
    if (truck) {
      // A wind deflector from the cab roof up to the box top.
      const float rise = f.top - f.cabTop;
      const float run = std::clamp((f.front - 0.45f - f.cabRear) * 0.7f, 0.5f, 1.2f);
      const float pitch = std::atan2(rise, run) * 57.29578f;
      const float len = std::sqrt(rise * rise + run * run);
      Plate(b, Vec3(0.0f, f.cabTop + rise * 0.5f, f.cabRear + run * 0.5f), Vec3(2.0f * w - 0.2f, 0.05f, len), pitch, s.look.trim);
      for (const float side : {-1.0f, 1.0f}) {
        b.AddTriangle(Vec3(side * (w - 0.1f), f.cabTop, f.cabRear + run), Vec3(side * (w - 0.1f), f.cabTop, f.cabRear),
                       Vec3(side * (w - 0.1f), f.top, f.cabRear), s.look.trim);
        b.AddTriangle(Vec3(side * (w - 0.1f), f.cabTop, f.cabRear), Vec3(side * (w - 0.1f), f.cabTop, f.cabRear + run),
                       Vec3(side * (w - 0.1f), f.top, f.cabRear), s.look.trim);
      }
      return;
    }
    const float base = pickup ? f.cabTop : f.top;
    const float z = pickup ? f.cabRear + 0.25f : f.rear + 0.4f;
    const float lift = pickup ? 0.18f : 0.32f;
    for (const float side : {-1.0f, 1.0f}) {
      Span(b, Vec3(side * (w - 0.45f) - 0.03f, base, z - 0.06f), Vec3(side * (w - 0.45f) + 0.03f, base + lift, z + 0.06f), kSatin);
      Span(b, Vec3(side * (w - 0.08f) - 0.02f, base + lift - 0.1f, z - 0.26f), Vec3(side * (w - 0.08f) + 0.02f, base + lift + 0.12f, z + 0.26f),
           kCarbon);
    }
    Plate(b, Vec3(0.0f, base + lift + 0.02f, z), Vec3(2.0f * w - 0.16f, 0.05f, 0.5f), 8.0f, kCarbon);
  }
}

// Rim sets, drawn in the vehicle's rim paint (colours here are shades of it): a steel wheel with
// a hub cap, five spokes, a fine mesh of ten spokes, a deep dish with a polished lip.
std::shared_ptr<platform::Mesh> RimMesh(platform::Engine& engine, const VehicleLook& look, float r, int item) {
  const std::string name = "Vehicle/" + look.name + "/Kit/Rims" + std::to_string(item);
  return engine.assets().GetOrCreate<platform::Mesh>(name, [&] {
    MeshBuilder b;
    const Color light(1.0f), mid(0.6f), dark(0.22f);
    auto spokes = [&](int count, float width, float reach, const Color& color) {
      for (int i = 0; i < count; ++i) {
        const float a = 360.0f * static_cast<float>(i) / static_cast<float>(count);
        const Quat turn = platform::math::Euler(a, 0.0f, 0.0f);
        b.AddBox(platform::math::Rotate(turn, Vec3(0.0f, reach * 0.5f, 0.0f)), Vec3(0.37f, reach, width), color, turn);
      }
    };
    switch (item) {
      case 0:
        b.AddCylinderX(Vec3(0.0f), r * 0.55f, 0.36f, light, 10);
        b.AddCylinderX(Vec3(0.0f), r * 0.2f, 0.38f, mid, 8);
        break;
      case 1:
        b.AddCylinderX(Vec3(0.0f), r * 0.6f, 0.345f, dark, 14);
        spokes(5, 0.09f, r * 0.58f, light);
        b.AddCylinderX(Vec3(0.0f), r * 0.16f, 0.38f, light, 8);
        break;
      case 2:
        b.AddCylinderX(Vec3(0.0f), r * 0.6f, 0.345f, dark, 14);
        spokes(10, 0.035f, r * 0.58f, light);
        b.AddCylinderX(Vec3(0.0f), r * 0.13f, 0.38f, mid, 8);
        break;
      case 3:
        b.AddCylinderX(Vec3(0.0f), r * 0.64f, 0.35f, light, 16);
        b.AddCylinderX(Vec3(0.0f), r * 0.5f, 0.365f, dark, 16);
        spokes(6, 0.05f, r * 0.46f, mid);
        b.AddCylinderX(Vec3(0.0f), r * 0.12f, 0.39f, light, 8);
        break;
      default: break;
    }
    return b.Build(name);
  });
}

// One item of a category as an object under the body (an empty object when the item is "none").
platform::GameObject* Item(platform::Engine& engine, platform::Transform& body, const VehicleLook& look, const char* category,
                           int item, const std::function<void(MeshBuilder&)>& draw) {
  const std::string name = std::string(category) + " " + std::to_string(item);
  const std::string mesh_name = "Vehicle/" + look.name + "/Kit/" + name;
  MeshBuilder b;
  draw(b);
  std::shared_ptr<platform::Mesh> mesh = engine.assets().GetOrCreate<platform::Mesh>(mesh_name, [&] { return b.Build(mesh_name); });
  if (mesh->vertices().empty()) mesh = nullptr;
  return AddVehiclePart(engine, name, body, Vec3(0.0f), std::move(mesh));
}

template <typename Draw>
std::vector<platform::Ref<GameObject>> Items(platform::Engine& engine, platform::Transform& body, const KitShape& s,
                                            const char* category, int count, Draw draw) {
  std::vector<platform::Ref<GameObject>> out;
  for (int i = 0; i < count; ++i) out.emplace_back(Item(engine, body, s.look, category, i, [&](MeshBuilder& b) { draw(b, s, i); }));
  return out;
}

}  // namespace kit
}  // namespace

using platform::GameObject;
using platform::Vec3;

void AddVehicleKits(platform::Engine& engine, GameObject& root, platform::Transform& body, const VehicleLook& look,
                    const VehicleFrame& frame, const platform::VehicleTuning& tuning, const std::vector<KitWheel>& wheels,
                    const std::shared_ptr<platform::Material>& rims) {
  const kit::KitShape s{look, frame, tuning};
  root.AddComponent<game::T_FrontBumper>()->FrontBumpers = kit::Items(engine, body, s, "FrontBumper", kFrontBumpers, kit::FrontBumper);
  root.AddComponent<game::T_RearBumper>()->RearBumpers = kit::Items(engine, body, s, "RearBumper", kRearBumpers, kit::RearBumper);
  root.AddComponent<game::T_SideSkirt>()->SideSkirts = kit::Items(engine, body, s, "SideSkirt", kSideSkirts, kit::SideSkirt);
  root.AddComponent<game::T_Spoiler>()->Spoilers = kit::Items(engine, body, s, "Spoiler", kSpoilers, kit::Spoiler);

  auto* rings = root.AddComponent<game::T_Rings>();
  std::vector<platform::Ref<GameObject>>* sets[] = {&rings->Ring_0, &rings->Ring_1, &rings->Ring_2, &rings->Ring_3};
  for (const KitWheel& wheel : wheels) {
    for (int item = 0; item < kRimSets; ++item) {
      sets[item]->emplace_back(AddVehiclePart(engine, "Rims " + std::to_string(item), *wheel.node, Vec3(0.0f),
                                              kit::RimMesh(engine, look, tuning.wheelRadius, item), rims));
    }
  }

  // The front axle is the one farthest forward, the rear the next; further axles follow the rear.
  std::vector<std::size_t> order(tuning.axles.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return tuning.axles[a].z > tuning.axles[b].z; });
  auto* camber = root.AddComponent<game::VehicleCamber>();
  camber->AirSus = &body;
  for (const KitWheel& wheel : wheels) {
    const auto rank = static_cast<std::size_t>(std::find(order.begin(), order.end(), wheel.axle) - order.begin());
    const bool left = wheel.side < 0;
    if (rank == 0) (left ? camber->WheelFL : camber->WheelFR) = wheel.node;
    else if (rank == 1) (left ? camber->WheelRL : camber->WheelRR) = wheel.node;
    else (left ? camber->MoreRearLeft : camber->MoreRearRight).emplace_back(wheel.node);
  }
}

void RaiseWithBody(GameObject& root, platform::Transform& body) {
  auto* camber = root.GetComponent<game::VehicleCamber>();
  if (!camber) return;
  for (std::size_t i = 0; i < root.transform().childCount(); ++i) {
    platform::Transform* child = root.transform().GetChild(i);
    // The wheels hang from the chassis, not from the body.
    const bool wheel = child->gameObject().GetComponent<platform::WheelCollider>() ||
                       child->gameObject().name().rfind("WheelModel", 0) == 0;
    if (child != &body && !wheel) camber->RaisedWithBody.emplace_back(child);
  }
}

}  // namespace content
