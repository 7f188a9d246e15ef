/*
 * Builds the bare frame of a tile: a root at the tile's place along x, a flat road and ground, and
 * the named objects and managers that the drive uses. BuildTileSkeleton runs in one go, its
 * helpers making the parts and handing back pointers that it wires into the manager components.
 * BuildTile calls it first and then finds parts again by name, path or child position, so renaming
 * or reordering them here affects that code too. The same frame can also serve as a whole scene
 * for tile names without a builder.
 */
#include "content/tiles/tile_skeleton.hpp"

#include "content/tiles/tile_look.hpp"

#include "drive/city_manager.hpp"
#include "drive/content_manager.hpp"
#include "drive/scene_loader.hpp"
#include "drive/sensor_manager.hpp"
#include "drive/sign_manager.hpp"
#include "drive/teleport_point.hpp"
#include "drive/tile_name.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collision_layers.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/text_mesh.hpp"

namespace content {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::Vec3;

// Position and yaw are in the parent's frame, the yaw in degrees: 90 faces +x and −90 faces −x.
// The parent must not be null.
GameObject* Child(Engine& engine, const char* name, GameObject* parent, const Vec3& local, float yaw = 0.0f) {
  GameObject* object = engine.CreateGameObject(name, &parent->transform());
  object->transform().SetLocalPosition(local);
  object->transform().SetLocalRotation(platform::math::Euler(0.0f, yaw, 0.0f));
  return object;
}

// The box is a trigger, so vehicles drive through it. Its 40 units across z cover the 16-wide flat
// road with 12 to spare on each side; centred 2 above the surface and 10 high, it reaches from 97
// to 107.
GameObject* Sensor(Engine& engine, const char* name, GameObject* root, float x, bool before, int id) {
  GameObject* sensor = Child(engine, name, root, Vec3(x, kRoadHeight + 2.0f, kRoadZ));
  sensor->SetTag("Sensor");
  sensor->SetLayer(platform::kZoneLayer);
  auto* box = sensor->AddComponent<platform::BoxCollider>();
  box->SetSize(Vec3(4.0f, 10.0f, 40.0f));
  box->SetIsTrigger(true);
  auto* loader = sensor->AddComponent<game::SceneLoader>();
  loader->before = before;
  loader->sensorID = id;
  return sensor;
}

// The material is looked up by name and made on the first request, so tiles share it and `color`
// has no effect once that name exists. A different colour needs a different material name.
void Paint(Engine& engine, GameObject* object, std::shared_ptr<platform::Mesh> mesh, const platform::Color& color, const char* material) {
  auto* renderer = object->AddComponent<platform::MeshRenderer>();
  renderer->SetMesh(std::move(mesh));
  renderer->SetSharedMaterial(engine.assets().GetOrCreate<platform::Material>(material, [&] {
    auto paint = std::make_shared<platform::Material>(material);
    paint->SetColor(color);
    return paint;
  }));
}

platform::TextMesh* Board(Engine& engine, const char* name, GameObject* parent, const Vec3& local, float yaw) {
  auto* label = Child(engine, name, parent, local, yaw)->AddComponent<platform::TextMesh>();
  label->characterSize = 2.0f;
  return label;
}

// Returns a recipe, not an object: the barrier is made when the template's function runs, and
// neither a parent nor a position is set here.
platform::Template BarrierTemplate() {
  return platform::Template{"Blocker", [](Engine& engine) {
                              GameObject* barrier = engine.CreateGameObject("Blocker");
                              barrier->AddComponent<platform::BoxCollider>()->SetSize(Vec3(2.0f, 8.0f, 40.0f));
                              auto* renderer = barrier->AddComponent<platform::MeshRenderer>();
                              // Red and white bands, coloured by the vertices like the other roadside props.
                              platform::MeshBuilder bands;
                              // Eight bands of 5 fill the collider's 40 units: centres run from
                              // −17.5 to 17.5, so the outer faces lie at −20 and 20.
                              for (int i = 0; i < 8; ++i) {
                                const platform::Color colour = i % 2 ? platform::Color(0.95f, 0.95f, 0.95f, 1.0f)
                                                                     : platform::Color(0.80f, 0.10f, 0.08f, 1.0f);
                                bands.AddBox(Vec3(0.0f, 0.0f, -17.5f + 5.0f * static_cast<float>(i)), Vec3(2.0f, 8.0f, 5.0f), colour);
                              }
                              renderer->SetMesh(bands.Build("Tile/Blocker"));
                              renderer->SetSharedMaterial(TileLook::Of(engine).props);
                              return barrier;
                            }};
}

}  // namespace

GameObject* BuildTileSkeleton(Engine& engine, int n) {
  GameObject* root = engine.CreateGameObject(game::TileName::Of(n));
  // Tile 1 starts at x = 0, tile 3 at 4000. The parts below are placed in the root's frame, so
  // their numbers are the same for each tile.
  root->transform().SetPosition(Vec3(static_cast<float>(n - 1) * 2000.0f, 0.0f, 0.0f));

  // The box is 1 high and centred 0.5 under the road height, which puts its top at exactly 100.
  // The drawn plane lies 0.01 above that and the ground 0.05 below it, so the surfaces do not
  // coincide and flicker. BuildTile removes "Road" and "Ground" by these names.
  GameObject* road = Child(engine, "Road", root, Vec3(1000.0f, kRoadHeight - 0.5f, kRoadZ));
  road->AddComponent<platform::BoxCollider>()->SetSize(Vec3(2000.0f, 1.0f, 16.0f));
  Paint(engine, road, platform::MeshBuilder().AddPlane(Vec3(0.0f, 0.51f, 0.0f), platform::Vec2(2000.0f, 16.0f)).Build("Tile/Road"),
        platform::Color(0.22f, 0.22f, 0.24f, 1.0f), "Tile/RoadPaint");
  Paint(engine, Child(engine, "Ground", root, Vec3(1000.0f, kRoadHeight - 0.05f, kRoadZ)),
        platform::MeshBuilder().AddPlane(Vec3(0.0f), platform::Vec2(2000.0f, 600.0f)).Build("Tile/Ground"),
        platform::Color(0.32f, 0.52f, 0.25f, 1.0f), "Tile/GroundPaint");

  // PlaceCinematicPoints finds this object by its name and takes child index 3, so the cinematic
  // points must stay fourth, after the crane and the two teleports.
  GameObject* data = Child(engine, (game::TileName::Of(n) + " Data").c_str(), root, Vec3(0.0f));
  Child(engine, "Crane", data, Vec3(1000.0f, kRoadHeight + 1.0f, kRoadZ + 2.0f), 90.0f);
  Child(engine, "Teleport1", data, Vec3(60.0f, kRoadHeight + 1.0f, kRoadZ), 90.0f)->AddComponent<game::TeleportPoint>();
  Child(engine, "Teleport2", data, Vec3(1940.0f, kRoadHeight + 1.0f, kRoadZ), -90.0f)->AddComponent<game::TeleportPoint>();
  GameObject* cinematic = Child(engine, "Cinematic Points", data, Vec3(0.0f));
  Child(engine, "Cinematic 1", cinematic, Vec3(500.0f, kRoadHeight + 12.0f, kRoadZ + 25.0f));

  // The triggers end at x = 32 and begin at x = 1968, so the teleports at 60 and 1940 lie clear of
  // them.
  GameObject* sensor1 = Sensor(engine, "Sensor1", root, 30.0f, true, 1);
  GameObject* sensor2 = Sensor(engine, "Sensor2", root, 1970.0f, false, 2);
  auto* sensors = root->AddComponent<game::SensorManager>();
  sensors->Sensor1 = sensor1;
  sensors->Sensor2 = sensor2;
  sensors->Blocker = BarrierTemplate();

  // DressTileSigns looks the labels up by paths such as "Rambu/RambuKota", then moves and resizes
  // them; the poses given here last only on a bare tile.
  GameObject* signs = Child(engine, "Rambu", root, Vec3(0.0f));
  auto* sign = signs->AddComponent<game::SignManager>();
  sign->textBefore = Board(engine, "RambuSebelum", signs, Vec3(1960.0f, kRoadHeight + 5.0f, kRoadZ - 10.0f), 90.0f);
  sign->textCurrent = Board(engine, "RambuKota", signs, Vec3(900.0f, kRoadHeight + 5.0f, kRoadZ + 10.0f), -90.0f);
  sign->textNext = Board(engine, "RambuBerikut", signs, Vec3(40.0f, kRoadHeight + 5.0f, kRoadZ + 10.0f), -90.0f);

  GameObject* boards = Child(engine, "PapanKota", root, Vec3(0.0f));
  auto* city = boards->AddComponent<game::CityManager>();
  city->textKota1 = Board(engine, "PapanKota1", boards, Vec3(950.0f, kRoadHeight + 6.0f, kRoadZ + 12.0f), -90.0f);
  city->textKota2 = Board(engine, "PapanKota2", boards, Vec3(1050.0f, kRoadHeight + 6.0f, kRoadZ - 12.0f), 90.0f);

  GameObject* content_groups = Child(engine, "Content", root, Vec3(0.0f));
  auto* content = content_groups->AddComponent<game::ContentManager>();
  GameObject* groups[4];
  const char* names[4] = {"Pembatas", "Cinematic", "Traffic", "GPS"};
  // The order of `names` must match the assignments below, which go by index. The groups start
  // inactive, yet BuildTile still fills them, hanging guard rails under the first.
  for (int i = 0; i < 4; ++i) {
    groups[i] = Child(engine, names[i], content_groups, Vec3(0.0f));
    groups[i]->SetActive(false);
  }
  content->Pembatas = groups[0];
  content->Cinematic = groups[1];
  content->Traffic = groups[2];
  content->GPS = groups[3];
  return root;
}

void RegisterTileSkeletons(Engine& engine) {
  for (int n = 1; n <= 8; ++n) {
    const std::string name = game::TileName::Of(n);
    // Leaves a fuller builder in place if one was registered under this name earlier.
    if (engine.scenes().IsRegistered(name)) continue;
    engine.scenes().Register(name, platform::BuildAtOnce([n](platform::SceneBuild& build) { BuildTileSkeleton(build.engine(), n); }));
  }
}

}  // namespace content
