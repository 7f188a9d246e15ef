#include "content/stops/stop_sites.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/stops/stop_cargo.hpp"
#include "content/stops/stop_figure.hpp"
#include "content/tiles/tile_noise.hpp"
#include "content/tiles/tile_road_mesh.hpp"
#include "drive/tile_name.hpp"
#include "platform/animation/animator.hpp"
#include "platform/kits/waypoint_mover.hpp"
#include "platform/kits/waypoints_holder.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collision_layers.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "stops/seat_waypoint_mover.hpp"
#include "stops/stop_tags.hpp"
#include "stops/walker_actor.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::MeshBuilder;
using platform::Vec3;

// Across the road, in metres from its centre line: the lane's middle, where the pad begins
// (the kerb's outer edge) and ends.
constexpr float kLaneMiddle = 2.0f;
constexpr float kPadNear = 5.0f;
constexpr float kPadFar = 9.6f;
constexpr float kPadTop = 0.18f;
// The zone over the lane: across, up and along the road.
constexpr float kZoneAcross = 3.6f;
constexpr float kZoneHeight = 5.0f;
constexpr float kZoneLength = 16.0f;
// Half the length of a stop along the road.
constexpr float kStopHalfLength = 10.0f;

const Color kStopConcrete(0.68f, 0.67f, 0.64f, 1.0f);
const Color kKerbStone(0.55f, 0.55f, 0.53f, 1.0f);
const Color kSteel(0.3f, 0.32f, 0.35f, 1.0f);
const Color kRoof(0.2f, 0.42f, 0.62f, 1.0f);
const Color kPane(0.55f, 0.7f, 0.78f, 1.0f);

float Hash(int tile, int a, int b) { return TileNoise::Hash(tile * 131 + a, b, 0x5709u); }

// A box in a stop's frame, placed by its distance from the centre line on side `s` (+1 the left
// of eastbound traffic), height and place along the road.
void Across(MeshBuilder& b, float s, float near, float far, float y0, float y1, float z0, float z1, const Color& color) {
  const float a = -s * near, c = -s * far;
  b.AddBox(Vec3((a + c) * 0.5f, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f), Vec3(std::abs(c - a), y1 - y0, z1 - z0), color);
}

void Show(GameObject& object, std::shared_ptr<platform::Mesh> mesh, std::shared_ptr<platform::Material> material) {
  auto* renderer = object.AddComponent<platform::MeshRenderer>();
  renderer->SetMesh(std::move(mesh));
  renderer->SetSharedMaterial(std::move(material));
}

// The stop object at tile-local x on side s: on the road's centre line, facing along it.
GameObject* StopObject(platform::Engine& engine, GameObject& root, const TileRoad& road, const std::string& name, float x) {
  GameObject* stop = engine.CreateGameObject(name, &root.transform());
  stop->transform().SetPosition(road.CentreAt(x));
  stop->transform().SetRotation(platform::math::LookRotation(road.DirectionAt(x)));
  return stop;
}

// Child 0 of every stop: the zone over the lane beside it.
void Zone(platform::Engine& engine, GameObject& stop, float s, std::string_view tag) {
  GameObject* zone = engine.CreateGameObject("Zona", &stop.transform());
  zone->transform().SetLocalPosition(Vec3(-s * kLaneMiddle, 0.0f, 0.0f));
  zone->SetTag(std::string(tag));
  zone->SetLayer(platform::kZoneLayer);
  auto* box = zone->AddComponent<platform::BoxCollider>();
  box->SetSize(Vec3(kZoneAcross, kZoneHeight, kZoneLength));
  box->SetCenter(Vec3(0.0f, kZoneHeight * 0.5f, 0.0f));
  box->SetIsTrigger(true);
}

// The x of a stop in [from, to] on side s where no guard rail runs (the land is level there).
float ClearX(const TileRoad& road, const TileTerrain& terrain, float from, float to, float s) {
  const int side = s > 0.0f ? 1 : -1;
  for (float x = from + kStopHalfLength; x <= to - kStopHalfLength; x += 10.0f) {
    if (!RailAt(road, terrain, x - kStopHalfLength, side) && !RailAt(road, terrain, x, side) &&
        !RailAt(road, terrain, x + kStopHalfLength, side)) {
      return x;
    }
  }
  return (from + to) * 0.5f;
}

std::shared_ptr<platform::Mesh> ShelterMesh(float s, const std::string& name) {
  MeshBuilder b;
  const float L = kStopHalfLength;
  Across(b, s, kPadNear, kPadFar, -1.2f, kPadTop, -L, L, kStopConcrete);
  Across(b, s, kPadNear, kPadNear + 0.25f, kPadTop - 0.02f, kPadTop + 0.01f, -L, L, kKerbStone);
  // The shelter: four posts, a roof leaning back, a glazed back wall, a bench.
  for (const float z : {-3.2f, 3.2f}) {
    for (const float o : {7.3f, 9.3f}) Across(b, s, o - 0.05f, o + 0.05f, kPadTop, 2.75f, z - 0.05f, z + 0.05f, kSteel);
  }
  Across(b, s, 7.0f, 9.55f, 2.75f, 2.88f, -3.5f, 3.5f, kRoof);
  Across(b, s, 9.25f, 9.32f, kPadTop + 0.35f, 2.6f, -3.2f, 3.2f, kPane);
  Across(b, s, 8.75f, 9.2f, kPadTop + 0.42f, kPadTop + 0.5f, -2.6f, 2.6f, Color(0.45f, 0.3f, 0.18f, 1));
  for (const float z : {-2.3f, 2.3f}) Across(b, s, 8.9f, 9.0f, kPadTop, kPadTop + 0.42f, z - 0.04f, z + 0.04f, kSteel);
  // The stop sign at the kerb, ahead of the shelter.
  Across(b, s, 5.55f, 5.65f, kPadTop, 2.6f, 6.95f, 7.05f, kSteel);
  Across(b, s, 5.3f, 5.9f, 2.2f, 2.8f, 6.9f, 6.96f, kRoof);
  Across(b, s, 5.45f, 5.75f, 2.35f, 2.65f, 6.86f, 6.9f, Color(0.95f, 0.95f, 0.95f, 1));
  return b.Build(name);
}

void PassengerStop(platform::Engine& engine, GameObject& root, const TileRoad& road, float x, float s, int index,
                   const std::shared_ptr<platform::Material>& props) {
  const int tile = road.tileNumber();
  const std::string name = "Halte " + std::to_string(index + 1);
  GameObject* stop = StopObject(engine, root, road, name, x);
  Zone(engine, *stop, s, game::kTagPenumpang);
  GameObject* group = engine.CreateGameObject("Penumpang", &stop->transform());
  GameObject* shelter = engine.CreateGameObject("Halte", &stop->transform());
  Show(*shelter, ShelterMesh(s, game::TileName::Of(tile) + "/" + name), props);
  // The path a passenger keeps when no bus gives it a seat: to the kerb beside the zone.
  GameObject* kerb_path = engine.CreateGameObject("Jalur", &stop->transform());
  auto* kerb = kerb_path->AddComponent<platform::WaypointsHolder>();
  kerb->waypoints = {{Vec3(-s * (kPadNear + 0.6f), kPadTop, 0.0f), "Idle", ""}};

  const int count = 2 + static_cast<int>(Hash(tile, index, 1) * 4.999f);
  for (int i = 0; i < count; ++i) {
    const float along = -4.5f + 9.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count) + (Hash(tile, index, 10 + i) - 0.5f) * 0.8f;
    const float out = 6.2f + Hash(tile, index, 20 + i) * 2.2f;
    GameObject* person = BuildFigure(engine, "Penumpang " + std::to_string(i + 1), group->transform(), FigureKind::Penumpang,
                                     static_cast<std::uint32_t>(Hash(tile, index, 30 + i) * 1000.0f));
    person->transform().SetLocalPosition(Vec3(-s * out, kPadTop, along));
    // Facing the road, a little this way or that.
    const float turn = (Hash(tile, index, 40 + i) - 0.5f) * 50.0f;
    person->transform().SetLocalRotation(platform::math::Euler(0.0f, (s > 0.0f ? 90.0f : -90.0f) + turn, 0.0f));
    auto* follower = person->AddComponent<game::SeatWaypointMover>();
    follower->penumpang = true;
    follower->waypointsHolder = kerb;
    follower->movementSpeed = 1.4f;
    follower->rotationSpeed = 0.0f;
    follower->SetEnabled(false);
    person->AddComponent<game::PenumpangMover>();
    if (auto* animator = person->GetComponentInChildren<platform::Animator>()) animator->Play("idle", 0, Hash(tile, index, 50 + i));
  }
}

void CargoYard(platform::Engine& engine, GameObject& root, const TileRoad& road, float x, float s, int index,
               const std::shared_ptr<platform::Material>& props) {
  const int tile = road.tileNumber();
  const std::string name = "Gudang " + std::to_string(index + 1);
  GameObject* yard = StopObject(engine, root, road, name, x);
  Zone(engine, *yard, s, game::kTagPickup);
  GameObject* load = BuildCargoLoad(engine, yard->transform(), static_cast<int>(Hash(tile, index, 3) * 4.0f));
  load->transform().SetLocalPosition(Vec3(-s * 6.4f, kPadTop, 0.0f));
  load->transform().SetLocalRotation(platform::math::Euler(0.0f, 90.0f, 0.0f));

  GameObject* ground = engine.CreateGameObject("Lapangan", &yard->transform());
  MeshBuilder b;
  Across(b, s, kPadNear, 17.0f, -1.2f, kPadTop - 0.02f, -14.0f, 14.0f, Color(0.52f, 0.48f, 0.42f, 1));
  // A shed at the back with its roof, and a fence along the far side.
  Across(b, s, 13.0f, 16.5f, kPadTop, 3.2f, -9.0f, -2.0f, Color(0.62f, 0.58f, 0.5f, 1));
  Across(b, s, 12.7f, 16.8f, 3.2f, 3.35f, -9.3f, -1.7f, Color(0.55f, 0.2f, 0.15f, 1));
  for (float z = -13.5f; z <= 13.6f; z += 3.0f) Across(b, s, 16.9f, 17.0f, kPadTop, 1.6f, z - 0.05f, z + 0.05f, kSteel);
  Across(b, s, 16.92f, 16.98f, 1.3f, 1.4f, -13.5f, 13.5f, kSteel);
  Show(*ground, b.Build(game::TileName::Of(tile) + "/" + name), props);
  // Stacks waiting their turn.
  const float stacks[][2] = {{9.0f, 4.0f}, {9.0f, 6.5f}, {11.0f, 4.0f}, {10.5f, 9.0f}, {9.5f, -11.0f}};
  for (std::size_t i = 0; i < std::size(stacks); ++i) {
    GameObject* stack = BuildCargoLoad(engine, ground->transform(), static_cast<int>(i + index));
    stack->transform().SetLocalPosition(Vec3(-s * stacks[i][0], kPadTop, stacks[i][1]));
  }
  for (const float z : {-5.0f, -6.3f}) {
    GameObject* pallet = BuildEmptyPallet(engine, ground->transform());
    pallet->transform().SetLocalPosition(Vec3(-s * 10.0f, kPadTop, z));
  }
}

// Pedestrians up and down both pavements of the city, between the kerb and the buildings.
void Pedestrians(platform::Engine& engine, GameObject& root, const TileRoad& road, const TileTerrain& terrain) {
  const int tile = road.tileNumber();
  GameObject* walkers = engine.CreateGameObject("Pejalan", &root.transform());
  constexpr int kCount = 8;
  for (int i = 0; i < kCount; ++i) {
    const float s = i % 2 == 0 ? 1.0f : -1.0f;
    const float offset = 8.0f + Hash(tile, 100 + i, 1) * 3.0f;
    const float from = TileRoad::kCityStart + 20.0f + Hash(tile, 100 + i, 2) * 100.0f;
    const float to = TileRoad::kCityEnd - 20.0f - Hash(tile, 100 + i, 3) * 100.0f;
    const bool east = Hash(tile, 100 + i, 4) > 0.5f;
    GameObject* route = engine.CreateGameObject("Rute " + std::to_string(i + 1), &walkers->transform());
    auto* path = route->AddComponent<platform::WaypointsHolder>();
    const auto point = [&](float x) {
      const Vec3 at = road.CentreAt(x) + road.LeftAt(x) * (s * offset);
      return Vec3(at.x, std::max(at.y + 0.1f, terrain.GroundAt(at.x, at.z)), at.z);
    };
    const float a = east ? from : to, c = east ? to : from;
    for (int k = 0; k <= 6; ++k) path->AddWorldPoint(point(a + (c - a) * static_cast<float>(k) / 6.0f));
    GameObject* person = BuildFigure(engine, "Pejalan " + std::to_string(i + 1), walkers->transform(), FigureKind::Pejalan,
                                     static_cast<std::uint32_t>(Hash(tile, 100 + i, 5) * 1000.0f));
    person->transform().SetPosition(path->WorldPosition(0));
    auto* follower = person->AddComponent<platform::WaypointMover>();
    follower->waypointsHolder = path;
    follower->endMode = platform::WaypointMover::EndMode::PingPong;
    follower->movementSpeed = 1.1f + Hash(tile, 100 + i, 6) * 0.4f;
    follower->rotationSpeed = 240.0f;
    person->AddComponent<game::CharacterWalk>();
  }
}

}  // namespace

void BuildTileStops(platform::Engine& engine, GameObject& root, const TileRoad& road, const TileTerrain& terrain,
                    std::shared_ptr<platform::Material> props) {
  int index = 0;
  for (const auto& stretch : kPassengerStretches) {
    // One stop on each kerb, the left one (of eastbound traffic) in the first half of the stretch.
    const float middle = (stretch[0] + stretch[1]) * 0.5f;
    PassengerStop(engine, root, road, ClearX(road, terrain, stretch[0], middle, 1.0f), 1.0f, index++, props);
    PassengerStop(engine, root, road, ClearX(road, terrain, middle, stretch[1], -1.0f), -1.0f, index++, props);
  }
  CargoYard(engine, root, road, kCargoStretch[0] + 25.0f, 1.0f, 0, props);
  CargoYard(engine, root, road, kCargoStretch[1] - 25.0f, -1.0f, 1, props);
  Pedestrians(engine, root, road, terrain);
}

}  // namespace content
