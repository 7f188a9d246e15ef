/*
 * Makes the traffic cars and the pools that hold them. Each row of a table of kinds becomes a
 * template, whose function builds one car: the chassis first, then body, optional livery, wheel
 * meshes, horn and exhaust, and last the layer over the finished tree. Meshes, the common paint
 * and the horn sound are cached by name in the engine's assets, so cars share them, while a
 * livery's material belongs to a single car. BuildTrafficPools wraps the templates in recycle
 * bins, adds the effect pools and hands them all to one manager.
 */
#include "content/traffic/traffic_cars.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/effects/effects.hpp"
#include "content/liveries/livery_atlas.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/kits/simple_car.hpp"
#include "platform/physics/collision_layers.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "garage/random_texture_ai.hpp"
#include "pools/recycler_manager.hpp"
#include "traffic/horn_sensor.hpp"

namespace content {
namespace {

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::Vec3;

// BodyMesh has a case for each shape and no default, so a new shape without one would get just the
// shell, lamps and bumpers.
enum class CarShape { Saloon, Hatchback, Pickup, Van, Truck, Bus };

// One row of the table. The size feeds the chassis, the body mesh, the livery frame, the horn
// point and the exhaust alike, so changing it moves them all together.
struct TrafficCarKind {
  const char* name;
  CarShape shape;
  Vec3 size;  // width, height, length of the body box
  float mass;
  Color paint;
};

// Varied paints: the traffic should not look like one fleet.
const TrafficCarKind kKinds[15] = {
    {"Saloon Merah", CarShape::Saloon, {1.8f, 1.4f, 4.4f}, 1250.0f, Color(0.72f, 0.10f, 0.10f, 1.0f)},
    {"Hatchback Biru", CarShape::Hatchback, {1.7f, 1.45f, 3.8f}, 1050.0f, Color(0.12f, 0.28f, 0.70f, 1.0f)},
    {"Saloon Putih", CarShape::Saloon, {1.8f, 1.4f, 4.5f}, 1300.0f, Color(0.88f, 0.88f, 0.86f, 1.0f)},
    {"Hatchback Kuning", CarShape::Hatchback, {1.7f, 1.45f, 3.7f}, 1000.0f, Color(0.90f, 0.74f, 0.12f, 1.0f)},
    {"Saloon Hitam", CarShape::Saloon, {1.85f, 1.4f, 4.6f}, 1400.0f, Color(0.10f, 0.10f, 0.12f, 1.0f)},
    {"Hatchback Hijau", CarShape::Hatchback, {1.7f, 1.5f, 3.9f}, 1050.0f, Color(0.16f, 0.55f, 0.25f, 1.0f)},
    {"Saloon Perak", CarShape::Saloon, {1.8f, 1.4f, 4.4f}, 1250.0f, Color(0.62f, 0.64f, 0.68f, 1.0f)},
    {"Hatchback Oranye", CarShape::Hatchback, {1.7f, 1.45f, 3.8f}, 1000.0f, Color(0.92f, 0.45f, 0.10f, 1.0f)},
    {"Saloon Marun", CarShape::Saloon, {1.8f, 1.4f, 4.5f}, 1300.0f, Color(0.45f, 0.08f, 0.14f, 1.0f)},
    {"Hatchback Toska", CarShape::Hatchback, {1.7f, 1.45f, 3.8f}, 1050.0f, Color(0.10f, 0.60f, 0.62f, 1.0f)},
    {"Pickup Abu", CarShape::Pickup, {1.85f, 1.6f, 4.9f}, 1600.0f, Color(0.40f, 0.42f, 0.44f, 1.0f)},
    {"Van Putih", CarShape::Van, {1.9f, 2.0f, 4.8f}, 1900.0f, Color(0.92f, 0.92f, 0.90f, 1.0f)},
    {"Truk Biru", CarShape::Truck, {2.1f, 2.4f, 6.0f}, 3500.0f, Color(0.15f, 0.30f, 0.60f, 1.0f)},
    {"Bus Hijau", CarShape::Bus, {2.4f, 2.8f, 9.0f}, 6000.0f, Color(0.20f, 0.50f, 0.30f, 1.0f)},
    {"Truk Kuning", CarShape::Truck, {2.1f, 2.4f, 6.2f}, 3600.0f, Color(0.88f, 0.70f, 0.10f, 1.0f)},
};

// Height of the body's underside. The chassis, the mesh and the livery frame must use the same
// value, or they would drift apart.
constexpr float kCarClearance = 0.3f;
const Color kCarGlass(0.15f, 0.18f, 0.22f, 1.0f);
const Color kCarTrim(0.08f, 0.08f, 0.08f, 1.0f);
const Color kCarLamp(1.0f, 0.95f, 0.75f, 1.0f);
const Color kCarTail(0.75f, 0.05f, 0.05f, 1.0f);

// A low-poly body over the chassis box: a lower shell, a cabin or box, glass bands and lamps.
// With `painted`, the boxes in the kind's paint go there, white, for a livery to colour.
std::shared_ptr<platform::Mesh> BodyMesh(const TrafficCarKind& kind, const std::string& name,
                                         platform::MeshBuilder* painted = nullptr) {
  const Vec3 s = kind.size;
  const float base = kCarClearance;
  struct Builder {
    platform::MeshBuilder solid;
    platform::MeshBuilder* painted;
    Color paint;
    Builder& AddBox(const Vec3& center, const Vec3& size, const Color& color) {
      // Boxes are sorted by exact colour, so a kind painted exactly like the trim, glass or lamps
      // would have those parts taken for paintwork and covered by its livery.
      if (painted && color == paint) painted->AddBox(center, size, Color(1.0f));
      else solid.AddBox(center, size, color);
      return *this;
    }
  } mesh{{}, painted, kind.paint};
  // Vans and buses are one full-height box; the others get a half-height shell with more on top. A
  // saloon 1.4 high has a shell of 0.7, and its cabin reaches from 1.0 to 1.6 above the ground.
  const float shell = kind.shape == CarShape::Bus || kind.shape == CarShape::Van ? s.y : s.y * 0.5f;
  mesh.AddBox({0, base + shell * 0.5f, 0}, {s.x, shell, s.z}, kind.paint);
  switch (kind.shape) {
    case CarShape::Saloon:
      mesh.AddBox({0, base + shell + 0.3f, -0.15f}, {s.x * 0.9f, 0.6f, s.z * 0.5f}, kind.paint);
      // The glass is wider than the cabin but shorter and lower, so it shows only as side windows.
      // At a width of 1.8 it stands out 1.8 cm on each side.
      mesh.AddBox({0, base + shell + 0.3f, -0.15f}, {s.x * 0.92f, 0.42f, s.z * 0.46f}, kCarGlass);
      break;
    case CarShape::Hatchback:
      mesh.AddBox({0, base + shell + 0.33f, -0.35f}, {s.x * 0.9f, 0.66f, s.z * 0.6f}, kind.paint);
      mesh.AddBox({0, base + shell + 0.33f, -0.35f}, {s.x * 0.92f, 0.46f, s.z * 0.56f}, kCarGlass);
      break;
    case CarShape::Pickup:
      mesh.AddBox({0, base + shell + 0.38f, 0.5f}, {s.x * 0.92f, 0.76f, s.z * 0.34f}, kind.paint);
      mesh.AddBox({0, base + shell + 0.42f, 0.5f}, {s.x * 0.94f, 0.46f, s.z * 0.3f}, kCarGlass);
      mesh.AddBox({0, base + shell + 0.2f, -s.z * 0.3f}, {s.x, 0.4f, s.z * 0.38f}, kCarTrim);
      break;
    case CarShape::Van:
      mesh.AddBox({0, base + s.y * 0.72f, s.z * 0.36f}, {s.x * 1.01f, s.y * 0.28f, s.z * 0.2f}, kCarGlass);
      break;
    case CarShape::Truck:
      mesh.AddBox({0, base + s.y * 0.5f + 0.3f, s.z * 0.36f}, {s.x * 0.96f, s.y * 0.5f, s.z * 0.26f}, kind.paint);
      // Here the glass also reaches past the front of the cab, by 0.005 of the length or 3 cm at
      // 6.0, so a truck shows a windscreen too.
      mesh.AddBox({0, base + s.y * 0.62f + 0.3f, s.z * 0.37f}, {s.x, s.y * 0.22f, s.z * 0.25f}, kCarGlass);
      // The load box keeps its own pale colour, which no kind uses as paint, so a livery covers
      // just the cab and the shell.
      mesh.AddBox({0, base + s.y * 0.5f + 0.5f, -s.z * 0.14f}, {s.x, s.y * 0.95f, s.z * 0.68f},
                  Color(0.85f, 0.85f, 0.82f, 1.0f));
      break;
    case CarShape::Bus:
      mesh.AddBox({0, base + s.y * 0.68f, 0}, {s.x * 1.01f, s.y * 0.26f, s.z * 0.94f}, kCarGlass);
      break;
  }
  // Lamps and bumpers are centred on the end faces, so half their depth stands out: 2.5 cm for
  // lamps and 6 cm for bumpers. Lamps start at 0.57 above the ground and bumpers end at 0.52, so
  // neither hides the other.
  const float lampY = base + 0.35f;
  mesh.AddBox({-s.x * 0.32f, lampY, s.z * 0.5f}, {0.34f, 0.16f, 0.05f}, kCarLamp);
  mesh.AddBox({s.x * 0.32f, lampY, s.z * 0.5f}, {0.34f, 0.16f, 0.05f}, kCarLamp);
  mesh.AddBox({-s.x * 0.36f, lampY, -s.z * 0.5f}, {0.3f, 0.16f, 0.05f}, kCarTail);
  mesh.AddBox({s.x * 0.36f, lampY, -s.z * 0.5f}, {0.3f, 0.16f, 0.05f}, kCarTail);
  mesh.AddBox({0, base + 0.12f, s.z * 0.5f}, {s.x * 1.02f, 0.2f, 0.12f}, kCarTrim);
  mesh.AddBox({0, base + 0.12f, -s.z * 0.5f}, {s.x * 1.02f, 0.2f, 0.12f}, kCarTrim);
  return mesh.solid.Build(name);
}

// The frame of a traffic car's body, for laying a livery on its painted part.
VehicleFrame FrameOf(const TrafficCarKind& kind) {
  VehicleFrame f;
  f.halfWidth = kind.size.x * 0.5f;
  f.bottom = kCarClearance;
  // The 0.7 keeps the top above the painted boxes of each kind. For a saloon 1.4 high the frame
  // ends at 2.4, while its cabin ends at 1.6.
  f.top = kCarClearance + kind.size.y + 0.7f;  // the cabin stands over the shell
  f.front = kind.size.z * 0.5f;
  f.rear = -kind.size.z * 0.5f;
  return f;
}

// The painted part of a liveried car, its texture coordinates laid out for a livery.
std::shared_ptr<platform::Mesh> PaintMesh(const TrafficCarKind& kind, const std::string& name) {
  platform::MeshBuilder painted;
  // Called just to fill `painted`; the mesh it returns, with glass, trim and lamps, is dropped
  // here.
  BodyMesh(kind, name, &painted);
  const std::shared_ptr<platform::Mesh> built = painted.Build(name);
  std::vector<platform::Vertex> vertices = built->vertices();
  const VehicleFrame frame = FrameOf(kind);
  // The normal goes in with the position, so the faces that meet at a corner can be laid out
  // differently. Vertex order must not change, because the old indices are used again.
  for (platform::Vertex& v : vertices) v.uv = LiveryUV(frame, v.position, v.normal);
  return std::make_shared<platform::Mesh>(name, std::move(vertices), built->indices());
}

// One white material for bodies and wheels alike, as the colours are in the meshes. A change to it
// shows on all the traffic.
std::shared_ptr<platform::Material> Paint(Engine& engine) {
  return engine.assets().GetOrCreate<platform::Material>("Traffic/Paint", [] {
    auto paint = std::make_shared<platform::Material>("Traffic Paint");
    paint->SetColor(Color(1.0f));
    return paint;
  });
}

// A two-tone horn: short, so that a passing honk does not drown the drive.
std::shared_ptr<platform::AudioClip> HornClip(Engine& engine) {
  return engine.assets().GetOrCreate<platform::AudioClip>("Traffic/Horn", [] {
    constexpr int kRate = 22050;
    std::vector<float> samples(static_cast<std::size_t>(kRate * 0.35f));
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      // The fade rises over the first 25 ms and falls over the last 50 ms, so the sound starts and
      // ends near silence and does not click.
      const float fade = std::min(1.0f, std::min(t * 40.0f, (0.35f - t) * 20.0f));
      const float tone = std::sin(2.0f * 3.14159265f * 420.0f * t) + 0.7f * std::sin(2.0f * 3.14159265f * 525.0f * t);
      // The two tones can add up to 1.7; cutting them at 0.9 gives a harsher sound and holds the
      // peak at 0.225.
      samples[i] = 0.25f * fade * (tone > 0.0f ? std::min(tone, 0.9f) : std::max(tone, -0.9f));
    }
    return platform::AudioClip::FromFloats("Traffic Horn", kRate, 1, samples);
  });
}

// The painted part of a liveried car and the livery drawn for it when the car is made.
void AddLivery(Engine& engine, GameObject& car, GameObject& body, const TrafficCarKind& kind, const std::string& label) {
  const std::string name = "Traffic/" + label + "/Paint";
  GameObject* part = engine.CreateGameObject("Paint", &body.transform());
  auto* renderer = part->AddComponent<platform::MeshRenderer>();
  // The name holds the kind's label, so cars of one kind share this mesh and two kinds cannot get
  // each other's.
  renderer->SetMesh(engine.assets().GetOrCreate<platform::Mesh>(name, [&] { return PaintMesh(kind, name); }));
  // A material of the car's own, so that each car draws its own livery (the textures are shared).
  auto material = std::make_shared<platform::Material>(name);
  renderer->SetSharedMaterial(material);
  // Renderer and component hold the same material, so a texture the component sets on it shows on
  // this car. The move must come after the renderer has been given its copy of the pointer.
  car.AddComponent<game::RandomTextureAI>()->vehicleMaterial = std::move(material);
}

platform::Template CarTemplate(int index) {
  // The index must be 0 to 14 and is not checked. The row's place also decides the label, the
  // livery and the pool size, so reordering the table changes more than the order.
  const TrafficCarKind& kind = kKinds[index];
  const std::string label = "Car" + std::to_string(index + 1);
  const std::uint64_t seed = 0xCA0 + static_cast<std::uint64_t>(index);
  // Every other kind wears a stock livery drawn at random; the rest keep their own paint.
  const bool liveried = index % 2 == 0;
  // The function runs long after this call returns, so it captures copies of the row, label, seed
  // and flag.
  return platform::Template{label, [kind, label, seed, liveried](Engine& engine) {
                              GameObject* car = engine.CreateGameObject(label + " " + kind.name);
                              car->SetTag("Car");
                              platform::SimpleCar* model = platform::SimpleCar::Build(*car, kind.mass, kind.size, kCarClearance);
                              model->topSpeed = 24.0f;
                              // Torque grows with mass, 1375 for a 1250 saloon and 6600 for the
                              // 6000 bus, so heavy kinds are not left without pull.
                              model->maxMotorTorque = kind.mass * 1.1f;
                              auto mesh = engine.assets().GetOrCreate<platform::Mesh>("Traffic/" + label, [&] {
                                platform::MeshBuilder painted;  // drawn apart below
                                // For a liveried kind the extra builder only keeps the painted
                                // boxes out of this mesh. Otherwise they would be drawn twice,
                                // here and in AddLivery's part.
                                return BodyMesh(kind, "Traffic/" + label, liveried ? &painted : nullptr);
                              });
                              GameObject* body = engine.CreateGameObject("Body", &car->transform());
                              auto* renderer = body->AddComponent<platform::MeshRenderer>();
                              renderer->SetMesh(mesh);
                              renderer->SetSharedMaterial(Paint(engine));
                              if (liveried) AddLivery(engine, *car, *body, kind, label);
                              auto wheelMesh = engine.assets().GetOrCreate<platform::Mesh>("Traffic/Wheel", [] {
                                return platform::MeshBuilder()
                                    .AddCylinderX({0, 0, 0}, 0.33f, 0.24f, Color(0.08f, 0.08f, 0.08f, 1.0f))
                                    .Build("Traffic/Wheel");
                              });
                              // The wheel colliders are looked up under the car, so this has to
                              // come after SimpleCar::Build.
                              for (platform::WheelCollider* wheel : car->GetComponentsInChildren<platform::WheelCollider>(true)) {
                                GameObject* visual = engine.CreateGameObject("Wheel Mesh", &wheel->transform());
                                auto* r = visual->AddComponent<platform::MeshRenderer>();
                                r->SetMesh(wheelMesh);
                                r->SetSharedMaterial(Paint(engine));
                                wheel->wheelModel = &visual->transform();
                              }
                              GameObject* hornPoint = engine.CreateGameObject("Horn Point", &car->transform());
                              // The point lies 0.2 in front of the body box, clear of the bumper's
                              // 0.06, so a ray sent forward does not start inside the car's own
                              // body.
                              hornPoint->transform().SetLocalPosition(Vec3(0.0f, kCarClearance + 0.6f, kind.size.z * 0.5f + 0.2f));
                              auto* horn = car->AddComponent<platform::AudioSource>();
                              horn->clip = HornClip(engine);
                              horn->spatialBlend = 1.0f;
                              horn->volume = 0.6f;
                              auto* sensor = car->AddComponent<game::hornSensor>();
                              sensor->raycastPoint = &hornPoint->transform();
                              // The sensor's mask holds the vehicle layer alone, the same layer
                              // the whole car is put on below.
                              sensor->layerMask = platform::LayerBit(kVehicleLayer);
                              sensor->horn = horn;
                              AddExhaust(engine, car->transform(),
                                         Vec3(kind.size.x * 0.3f, kCarClearance + 0.15f, -kind.size.z * 0.5f - 0.05f),
                                         seed);
                              // Comes last because it reaches only the children that exist now; a
                              // part added after it would keep its own layer.
                              SetLayerRecursive(*car, kVehicleLayer);
                              return car;
                            }};
}

}  // namespace

std::vector<platform::Template> TrafficCarTemplates() {
  std::vector<platform::Template> templates;
  // The count is written out here as well as in the table, and a new row needs both changed.
  for (int i = 0; i < 15; ++i) templates.push_back(CarTemplate(i));
  return templates;
}

void SetLayerRecursive(GameObject& object, int layer) {
  // Sets the object first and then goes down through its children to any depth.
  object.SetLayer(layer);
  for (platform::Transform* child : object.transform().children()) SetLayerRecursive(child->gameObject(), layer);
}

void BuildTrafficPools(Engine& engine) {
  GameObject* holder = engine.CreateGameObject("Pools");
  GameObject* parked = engine.CreateGameObject("Traffic Cars", &holder->transform());
  std::vector<Orvik::RecycleBin> pools;
  const std::vector<platform::Template> templates = TrafficCarTemplates();
  for (std::size_t i = 0; i < templates.size(); ++i) {
    // The ten cars of the two-lane roads are drawn most; the rest serve four-lane roads.
    const int most = i < 10 ? 14 : 6;
    // The bin takes the template's name, Car1 to Car15. With 14 for the first ten and 6 for the
    // other five, the limits add up to 170 cars.
    pools.emplace_back(templates[i].name, most, templates[i], i < 10 ? 4 : 1, &parked->transform());
  }
  // Effect pools go into the same list after the cars, so the cars keep places 0 to 14.
  AddEffectPools(pools, &engine.CreateGameObject("Effects", &holder->transform())->transform());
  // The list is moved into the manager, so any further pool has to be added before this line.
  holder->AddComponent<Orvik::RecyclerManager>(std::move(pools));
}

}  // namespace content
