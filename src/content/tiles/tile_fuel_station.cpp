#include "content/tiles/tile_fuel_station.hpp"

#include <cmath>
#include <string>

#include "content/tiles/tile_mesh_writer.hpp"
#include "controls/fuel_manager.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collision_layers.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/text_mesh.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec3;

using Layout = TileFuelStationLayout;

const Color kCanopyRed(0.78f, 0.10f, 0.10f, 1.0f);
const Color kCanopyWhite(0.93f, 0.93f, 0.90f, 1.0f);
const Color kPost(0.80f, 0.80f, 0.78f, 1.0f);
const Color kConcrete(0.62f, 0.62f, 0.60f, 1.0f);
const Color kIsland(0.86f, 0.78f, 0.20f, 1.0f);
const Color kPumpBody(0.85f, 0.12f, 0.12f, 1.0f);
const Color kPumpTop(0.95f, 0.95f, 0.95f, 1.0f);
const Color kPumpScreen(0.08f, 0.10f, 0.12f, 1.0f);
const Color kHose(0.05f, 0.05f, 0.05f, 1.0f);
const Color kSignFace(0.78f, 0.10f, 0.10f, 1.0f);

// Across the road (local x, + to the right of an eastbound driver) where the canopy's posts,
// the pump islands and the forecourt's edges stand, in metres from the centre line.
constexpr float kPostAcross = 8.0f;
constexpr float kPostAlong = 12.0f;
constexpr float kIslandAcross = 7.2f;
constexpr float kForecourtNear = TileRoad::kKerbHalfWidth;
constexpr float kForecourtFar = 13.0f;
constexpr float kCanopyHeight = 6.2f;
constexpr float kCanopyHalfWidth = 10.0f;

// The station in its own frame: x to the right of an eastbound driver, y up, z along the road.
std::shared_ptr<platform::Mesh> StationMesh(platform::Engine& engine) {
  return engine.assets().GetOrCreate<platform::Mesh>("Tile/FuelStation", [] {
    TileMeshWriter w;
    const float length = Layout::kForecourtLength;
    // The forecourts on both sides, level with the road and reaching down into the ground.
    for (const float side : {-1.0f, 1.0f}) {
      const float middle = side * (kForecourtNear + kForecourtFar) * 0.5f;
      w.Box(Vec3(middle, -0.48f, 0.0f), Vec3(kForecourtFar - kForecourtNear, 1.0f, length), 0.0f, kConcrete);
      // The pump island, its two pumps and their hoses.
      const float island = side * kIslandAcross;
      w.Box(Vec3(island, 0.12f, 0.0f), Vec3(1.4f, 0.25f, 16.0f), 0.0f, kIsland);
      for (const float along : {-4.5f, 4.5f}) {
        w.Box(Vec3(island, 1.15f, along), Vec3(0.8f, 1.8f, 1.1f), 0.0f, kPumpBody);
        w.Box(Vec3(island, 2.2f, along), Vec3(0.9f, 0.3f, 1.2f), 0.0f, kPumpTop);
        w.Box(Vec3(island - side * 0.42f, 1.55f, along), Vec3(0.04f, 0.45f, 0.7f), 0.0f, kPumpScreen);
        w.Box(Vec3(island - side * 0.45f, 0.9f, along + 0.4f), Vec3(0.08f, 0.9f, 0.08f), 0.0f, kHose);
      }
      // The canopy's posts, outside the kerbs.
      for (const float along : {-kPostAlong, kPostAlong}) {
        w.Box(Vec3(side * kPostAcross, kCanopyHeight * 0.5f, along), Vec3(0.5f, kCanopyHeight, 0.5f), 0.0f, kPost);
      }
    }
    // The canopy over the road: a white underside in a red fascia.
    w.Box(Vec3(0.0f, kCanopyHeight + 0.45f, 0.0f), Vec3(kCanopyHalfWidth * 2.0f, 0.9f, 30.0f), 0.0f, kCanopyRed);
    w.Box(Vec3(0.0f, kCanopyHeight - 0.02f, 0.0f), Vec3(kCanopyHalfWidth * 2.0f - 0.6f, 0.06f, 29.4f), 0.0f, kCanopyWhite);
    return w.Build("Tile/FuelStation");
  });
}

// A tall red sign on a post that announces the station.
std::shared_ptr<platform::Mesh> SignMesh(platform::Engine& engine) {
  return engine.assets().GetOrCreate<platform::Mesh>("Tile/FuelSign", [] {
    TileMeshWriter w;
    w.Box(Vec3(0.0f, 2.6f, 0.2f), Vec3(0.3f, 5.2f, 0.3f), 0.0f, kPost);
    w.Box(Vec3(0.0f, 6.0f, 0.2f), Vec3(4.2f, 2.4f, 0.25f), 0.0f, kSignFace);
    w.Box(Vec3(0.0f, 6.0f, 0.07f), Vec3(3.8f, 2.0f, 0.02f), 0.0f, kSignFace * 1.2f);
    return w.Build("Tile/FuelSign");
  });
}

void Draw(GameObject& object, std::shared_ptr<platform::Mesh> mesh, const std::shared_ptr<platform::Material>& material) {
  auto* renderer = object.AddComponent<platform::MeshRenderer>();
  renderer->SetMesh(std::move(mesh));
  renderer->SetSharedMaterial(material);
}

// A white label in the parent's frame, turned by `yaw` (unturned, the text faces −z).
void Text(platform::Engine& engine, GameObject& parent, const char* name, const char* text, const Vec3& at, float yaw,
          float size) {
  GameObject* label = engine.CreateGameObject(name, &parent.transform());
  label->transform().SetLocalPosition(at);
  label->transform().SetLocalRotation(platform::math::Euler(0.0f, yaw, 0.0f));
  auto* mesh = label->AddComponent<platform::TextMesh>();
  mesh->text = text;
  mesh->characterSize = size;
  mesh->color = Color(1.0f, 1.0f, 1.0f, 1.0f);
}

// A sign beside the road at tile-local x, `left` metres to the left of an eastbound driver,
// read by drivers going towards +x (`eastbound`) or −x.
void Sign(platform::Engine& engine, GameObject& root, const TileRoad& road, float localX, float left, bool eastbound,
          const std::shared_ptr<platform::Material>& props) {
  GameObject* sign = engine.CreateGameObject(eastbound ? "RambuPOM1" : "RambuPOM2", &root.transform());
  Vec3 spot = road.CentreAt(localX) + road.LeftAt(localX) * left;
  spot.x -= road.startX();
  sign->transform().SetLocalPosition(spot);
  sign->transform().SetLocalRotation(platform::math::LookRotation(road.DirectionAt(localX) * (eastbound ? 1.0f : -1.0f)));
  Draw(*sign, SignMesh(engine), props);
  Text(engine, *sign, "Teks", "FUEL", Vec3(0.0f, 6.35f, 0.0f), 0.0f, 1.1f);
  Text(engine, *sign, "Jarak", eastbound ? "85 m" : "55 m", Vec3(0.0f, 5.45f, 0.0f), 0.0f, 0.6f);
}

}  // namespace

GameObject* BuildTileFuelStation(platform::Engine& engine, GameObject& root, const TileRoad& road,
                                 const std::shared_ptr<platform::Material>& props) {
  const float x = Layout::kCentreX;
  const float half = Layout::kForecourtLength * 0.5f;
  // Lying along the road where it stands, its rise included.
  const Vec3 along = road.CentreAt(x + half) - road.CentreAt(x - half);
  GameObject* station = engine.CreateGameObject("POM", &root.transform());
  Vec3 middle = road.CentreAt(x);
  middle.x -= road.startX();
  station->transform().SetLocalPosition(middle);
  station->transform().SetLocalRotation(platform::math::LookRotation(along));
  Draw(*station, StationMesh(engine), props);
  auto* forecourt = station->AddComponent<platform::BoxCollider>();
  for (const float side : {-1.0f, 1.0f}) {
    auto* ground = side < 0.0f ? forecourt : station->AddComponent<platform::BoxCollider>();
    ground->SetCenter(Vec3(side * (kForecourtNear + kForecourtFar) * 0.5f, -0.48f, 0.0f));
    ground->SetSize(Vec3(kForecourtFar - kForecourtNear, 1.0f, Layout::kForecourtLength));
    for (const float at : {-kPostAlong, kPostAlong}) {
      auto* post = station->AddComponent<platform::BoxCollider>();
      post->SetCenter(Vec3(side * kPostAcross, kCanopyHeight * 0.5f, at));
      post->SetSize(Vec3(0.5f, kCanopyHeight, 0.5f));
    }
  }
  // The canopy's fascia names the station to both directions.
  for (const float facing : {0.0f, 180.0f}) {
    const float end = facing == 0.0f ? -15.06f : 15.06f;
    Text(engine, *station, "Nama", "FUEL  -  POM", Vec3(0.0f, kCanopyHeight + 0.45f, end), facing, 0.75f);
  }

  // The zone over the road under the canopy: standing in it, the vehicle can refuel.
  GameObject* zone = engine.CreateGameObject("Zona POM", &station->transform());
  zone->SetTag(game::FuelManager::kStationTag);
  zone->SetLayer(platform::kZoneLayer);
  auto* box = zone->AddComponent<platform::BoxCollider>();
  box->SetSize(Vec3(Layout::kZoneHalfWidth * 2.0f, Layout::kZoneHeight, Layout::kZoneLength));
  box->SetCenter(Vec3(0.0f, Layout::kZoneHeight * 0.5f, 0.0f));
  box->SetIsTrigger(true);

  // Announced on the kerb side of each direction (the left of eastbound, the right of westbound).
  const float side = TileRoad::kKerbHalfWidth + 4.0f;
  Sign(engine, root, road, Layout::kEastboundSignX, side, true, props);
  Sign(engine, root, road, Layout::kWestboundSignX, -side, false, props);
  return station;
}

}  // namespace content
