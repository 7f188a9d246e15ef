#include "content/tiles/tile_railway.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/railway_bell.hpp"
#include "content/tiles/tile_mesh_writer.hpp"
#include "content/tiles/tile_terrain.hpp"
#include "content/vehicles/vehicle_parts.hpp"
#include "drive/game_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collision_layers.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "traffic/ka_manager.hpp"
#include "traffic/traffic_stats.hpp"
#include "traffic/train_shuttle.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec3;

// The line is level with the road this far either side of it; beyond, it may climb or fall this
// much per metre towards the land's own height.
constexpr float kLevelReach = 170.0f;
constexpr float kGrade = 0.03f;
// Rail tops stand this far above the formation (on the road: just above the asphalt).
constexpr float kRailTop = 0.03f;
constexpr float kRailDepth = 0.12f;
constexpr float kRailWidth = 0.07f;
constexpr float kGauge = 1.067f;
constexpr float kSleeperSpacing = 1.2f;
// No sleepers or ballast within this distance of the road's centre line: the road is paved there.
constexpr float kPavedReach = 6.0f;
constexpr int kRailPieces = 4;
// Each approach's barrier post and lamp post stand this far out from the road's centre line.
constexpr float kBarrierOut = 5.8f;
constexpr float kLampPostOut = 6.6f;
constexpr float kLampPostAlong = 10.0f;
constexpr float kArmLength = 5.6f;
constexpr float kArmUp = 85.0f;
constexpr float kArmSeconds = 4.0f;

const Color kBallast(0.47f, 0.45f, 0.42f, 1.0f);
const Color kSleeper(0.60f, 0.58f, 0.54f, 1.0f);
const Color kSteel(0.50f, 0.50f, 0.53f, 1.0f);
const Color kSteelTop(0.78f, 0.78f, 0.80f, 1.0f);

float RailSmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// The world point where the line crosses the road's centre line.
Vec3 CrossingPoint(const TileRoad& road, const TileRailway& railway) { return road.CentreAt(railway.x); }

GameObject* RailPart(platform::Engine& engine, const std::string& name, GameObject& parent, const Vec3& local) {
  GameObject* object = engine.CreateGameObject(name, &parent.transform());
  object->transform().SetLocalPosition(local);
  return object;
}

void RailShow(GameObject& object, std::shared_ptr<platform::Mesh> mesh, std::shared_ptr<platform::Material> material) {
  auto* renderer = object.AddComponent<platform::MeshRenderer>();
  renderer->SetMesh(std::move(mesh));
  renderer->SetSharedMaterial(std::move(material));
}

// The side of the road eastbound traffic keeps to: +1 on its left, −1 on its right (the drive
// controller's lane side; keep left without one).
float EastboundSide(platform::Engine& engine) {
  const GameObject* controller = engine.FindWithTag("GameController");
  const auto* manager = controller ? controller->GetComponent<game::GameManager>() : nullptr;
  return manager && manager->lajurTraffic == game::LajurTraffic::LajurKanan ? -1.0f : 1.0f;
}

// One stretch of the line, from s0 to s1 metres along it from the road, in the crossing's frame:
// ballast, sleepers and two rails following the formation (straight between the land's rows, as
// the land under it is).
std::shared_ptr<platform::Mesh> BuildRailPiece(const TileRoad& road, const TileRailway& railway, float s0, float s1,
                                               const std::string& name) {
  const Vec3 origin = CrossingPoint(road, railway);
  // Formation heights at the land's rows, and between them in straight lines.
  const auto formation = [&](float s) {
    const float z = origin.z + s;
    const float row = (z - TileTerrain::kNearZ) / TileTerrain::kCell;
    const float r0 = std::floor(row);
    const float f0 = RailwayFormationAt(road, railway, TileTerrain::kNearZ + r0 * TileTerrain::kCell);
    const float f1 = RailwayFormationAt(road, railway, TileTerrain::kNearZ + (r0 + 1.0f) * TileTerrain::kCell);
    return f0 + (f1 - f0) * (row - r0) - origin.y;
  };
  std::vector<float> stations{s0};
  const float first_row = std::ceil((origin.z + s0 - TileTerrain::kNearZ) / TileTerrain::kCell);
  for (float row = first_row;; row += 1.0f) {
    const float s = TileTerrain::kNearZ + row * TileTerrain::kCell - origin.z;
    if (s >= s1) break;
    if (s > s0 + 0.01f) stations.push_back(s);
  }
  stations.push_back(s1);
  TileMeshWriter writer;
  const Vec3 up(0.0f, 1.0f, 0.0f);
  for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
    const float a = stations[i], b = stations[i + 1];
    const float ya = formation(a), yb = formation(b);
    const bool paved = std::max(std::abs(a), std::abs(b)) <= kPavedReach + 0.01f && a * b <= 0.0f;
    const bool in_road = std::abs(a) < kPavedReach && std::abs(b) <= kPavedReach;
    if (!paved && !in_road) {
      // The ballast bed: a flat top and sides sloping into the land.
      writer.Quad(Vec3(-1.7f, ya - 0.1f, a), Vec3(1.7f, ya - 0.1f, a), Vec3(1.7f, yb - 0.1f, b), Vec3(-1.7f, yb - 0.1f, b), up,
                  kBallast);
      for (const float side : {-1.0f, 1.0f}) {
        writer.Quad(Vec3(side * 1.7f, ya - 0.1f, a), Vec3(side * 2.8f, ya - 0.45f, a), Vec3(side * 2.8f, yb - 0.45f, b),
                    Vec3(side * 1.7f, yb - 0.1f, b), Vec3(side * 0.3f, 1.0f, 0.0f), kBallast * 0.9f);
      }
    }
    for (const float side : {-1.0f, 1.0f}) {
      const float inner = side * (kGauge * 0.5f), outer = side * (kGauge * 0.5f + kRailWidth);
      const float ta = ya + kRailTop, tb = yb + kRailTop;
      writer.Quad(Vec3(inner, ta, a), Vec3(outer, ta, a), Vec3(outer, tb, b), Vec3(inner, tb, b), up, kSteelTop);
      writer.Quad(Vec3(inner, ta - kRailDepth, a), Vec3(inner, ta, a), Vec3(inner, tb, b), Vec3(inner, tb - kRailDepth, b),
                  Vec3(-side, 0.0f, 0.0f), kSteel);
      writer.Quad(Vec3(outer, ta - kRailDepth, a), Vec3(outer, ta, a), Vec3(outer, tb, b), Vec3(outer, tb - kRailDepth, b),
                  Vec3(side, 0.0f, 0.0f), kSteel);
    }
  }
  // Sleepers: their tops, and the face towards each end of the line.
  for (float s = std::ceil(s0 / kSleeperSpacing) * kSleeperSpacing; s < s1; s += kSleeperSpacing) {
    if (std::abs(s) < kPavedReach) continue;
    const float y = formation(s) + kRailTop - kRailDepth;
    writer.Quad(Vec3(-1.2f, y, s - 0.12f), Vec3(1.2f, y, s - 0.12f), Vec3(1.2f, y, s + 0.12f), Vec3(-1.2f, y, s + 0.12f), up,
                kSleeper);
    const float face = s > 0.0f ? -0.12f : 0.12f;  // the face a driver on the road sees
    writer.Quad(Vec3(-1.2f, y - 0.12f, s + face), Vec3(1.2f, y - 0.12f, s + face), Vec3(1.2f, y, s + face),
                Vec3(-1.2f, y, s + face), Vec3(0.0f, 0.0f, face), kSleeper * 0.85f);
  }
  return writer.Build(name);
}

// A barrier arm that turns up about its post's pivot: states "idle" (up), "KAclose" (down) and
// "KAopen" (up again).
std::shared_ptr<const platform::AnimatorController> BarrierController(platform::Engine& engine) {
  return engine.assets().GetOrCreate<platform::AnimatorController>("Tile/PalangController", [] {
    const Vec3 up(0.0f, 0.0f, kArmUp), down(0.0f);
    auto idle = std::make_shared<platform::AnimationClip>();
    idle->name = "idle";
    idle->Rotations("Lengan", {{0.0f, up}});
    auto lower = std::make_shared<platform::AnimationClip>();
    lower->name = std::string(game::kPalangCloseState);
    lower->Rotations("Lengan", {{0.0f, up}, {kArmSeconds, down}});
    auto raise = std::make_shared<platform::AnimationClip>();
    raise->name = std::string(game::kPalangOpenState);
    raise->Rotations("Lengan", {{0.0f, down}, {kArmSeconds, up}});
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->name = "Tile/PalangController";
    controller->AddState(0, "idle", idle);
    controller->AddState(0, std::string(game::kPalangCloseState), lower);
    controller->AddState(0, std::string(game::kPalangOpenState), raise);
    controller->layers[0].defaultState = "idle";
    return controller;
  });
}

// The warning lamps of the sensor: set A and set B lit in turn, twice a second each.
std::shared_ptr<const platform::AnimatorController> FlashController(platform::Engine& engine) {
  return engine.assets().GetOrCreate<platform::AnimatorController>("Tile/KedipController", [] {
    const Vec3 on(1.0f), off(0.0f);
    auto clip = std::make_shared<platform::AnimationClip>();
    clip->name = "Kedip";
    clip->loop = true;
    clip->length = 1.0f;
    clip->Scales("Kedip A", {{0.0f, on}, {0.5f, on}, {0.501f, off}, {0.999f, off}, {1.0f, on}});
    clip->Scales("Kedip B", {{0.0f, off}, {0.5f, off}, {0.501f, on}, {0.999f, on}, {1.0f, off}});
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->name = "Tile/KedipController";
    controller->AddState(0, "Kedip", clip);
    return controller;
  });
}

std::shared_ptr<platform::Mesh> ArmMesh(platform::Engine& engine) {
  return engine.assets().GetOrCreate<platform::Mesh>("Tile/PalangArm", [] {
    platform::MeshBuilder b;
    constexpr int kBands = 7;
    const float band = (kArmLength - 0.25f) / kBands;
    for (int i = 0; i < kBands; ++i) {
      b.AddBox(Vec3(0.25f + band * (static_cast<float>(i) + 0.5f), 0.0f, 0.0f), Vec3(band, 0.2f, 0.14f),
               i % 2 ? Color(0.95f, 0.95f, 0.93f, 1) : Color(0.85f, 0.1f, 0.08f, 1));
    }
    b.AddBox(Vec3(-0.45f, 0.0f, 0.0f), Vec3(0.6f, 0.22f, 0.18f), Color(0.2f, 0.2f, 0.22f, 1));  // the counterweight
    return b.Build("Tile/PalangArm");
  });
}

std::shared_ptr<platform::Mesh> BarrierPostMesh(platform::Engine& engine) {
  return engine.assets().GetOrCreate<platform::Mesh>("Tile/PalangPost", [] {
    platform::MeshBuilder b;
    b.AddBox(Vec3(0.0f, 0.55f, 0.0f), Vec3(0.3f, 1.1f, 0.3f), Color(0.92f, 0.78f, 0.12f, 1));
    b.AddBox(Vec3(0.0f, 1.0f, 0.0f), Vec3(0.38f, 0.3f, 0.38f), Color(0.2f, 0.2f, 0.22f, 1));
    return b.Build("Tile/PalangPost");
  });
}

// One post with its crossbuck and two dark lamps on each face (along x), at `post` in the
// crossing's frame; the lit lamps of set A and set B go into `a` and `b`.
void AddLampPost(platform::MeshBuilder& posts, platform::MeshBuilder& a, platform::MeshBuilder& b, const Vec3& post) {
  const Color pole(0.85f, 0.85f, 0.85f, 1.0f), dark(0.08f, 0.08f, 0.08f, 1.0f);
  const Color white(0.96f, 0.96f, 0.94f, 1.0f), red(0.8f, 0.08f, 0.06f, 1.0f);
  posts.AddBox(post + Vec3(0.0f, 1.9f, 0.0f), Vec3(0.16f, 3.8f, 0.16f), pole);
  posts.AddBox(post + Vec3(0.0f, 2.2f, 0.0f), Vec3(0.1f, 0.5f, 1.3f), dark);  // the lamps' backboard
  for (const float face : {-1.0f, 1.0f}) {
    for (const float side : {-1.0f, 1.0f}) {
      const Vec3 lamp = post + Vec3(face * 0.1f, 2.2f, side * 0.42f);
      posts.AddBox(lamp, Vec3(0.1f, 0.38f, 0.38f), dark);
      (side < 0.0f ? a : b).AddBox(lamp + Vec3(face * 0.06f, 0.0f, 0.0f), Vec3(0.04f, 0.28f, 0.28f), Color(1.0f));
    }
  }
  // The crossbuck: two white boards edged red, crossed in the plane that faces the road.
  for (const float lean : {45.0f, -45.0f}) {
    const platform::Quat turn = platform::math::Euler(lean, 0.0f, 0.0f);
    posts.AddBox(post + Vec3(0.0f, 3.25f, 0.0f), Vec3(0.06f, 0.26f, 1.5f), red, turn);
    posts.AddBox(post + Vec3(0.0f, 3.25f, 0.0f), Vec3(0.08f, 0.18f, 1.4f), white, turn);
  }
}

}  // namespace

std::optional<TileRailway> TileRailwayOf(int tileNumber) {
  switch (tileNumber) {
    // Tile 2: the train waits at the north end when the tile comes in, so a bus coming in from
    // the west finds the way open. Tiles 4 and 6: it waits at the south end and sets off at once,
    // so a bus coming in from the west finds the crossing closing as it nears it, and one from
    // the east the train on its way back.
    case 2: return TileRailway{260.0f, 30.0f};
    case 4: return TileRailway{260.0f, 113.5f};
    case 6: return TileRailway{260.0f, 113.5f};
    default: return std::nullopt;
  }
}

float RailwayFormationAt(const TileRoad& road, const TileRailway& railway, float worldZ) {
  const Vec3 crossing = CrossingPoint(road, railway);
  const float out = std::abs(worldZ - crossing.z) - kLevelReach;
  if (out <= 0.0f) return crossing.y;
  // The land along the line, smoothed over a few rows so the grade does not follow every bump.
  float land = 0.0f;
  constexpr int kTaps = 9;
  for (int k = 0; k < kTaps; ++k) {
    const float z = worldZ + static_cast<float>(k - kTaps / 2) * 10.0f;
    land += TileTerrain::Hills(crossing.x, z, road.SignedOffset(crossing.x, z));
  }
  land /= static_cast<float>(kTaps);
  const float room = kGrade * out;
  return std::clamp(land, crossing.y - room, crossing.y + room);
}

float RailwayGround(const TileRoad& road, float worldX, float worldZ, float ground, float roadHold) {
  const std::optional<TileRailway> railway = TileRailwayOf(road.tileNumber());
  if (!railway) return ground;
  const float dx = std::abs(worldX - (road.startX() + railway->x));
  if (dx >= TileRailway::kBlendHalfWidth) return ground;
  const float bed = RailwayFormationAt(road, *railway, worldZ) - TileTerrain::kRoadBed;
  const float keep = RailSmoothStep(TileRailway::kLevelHalfWidth, TileRailway::kBlendHalfWidth, dx);
  return ground + (bed - ground) * (1.0f - keep) * (1.0f - std::clamp(roadHold, 0.0f, 1.0f));
}

bool NearRailway(const TileRoad& road, float localX, float /*worldZ*/, float margin) {
  const std::optional<TileRailway> railway = TileRailwayOf(road.tileNumber());
  return railway && std::abs(localX - railway->x) < margin;
}

namespace {

// A shuttle train along its local z, centred on its origin, wheels on y = 0: a locomotive at
// the +z end and three carriages, low-poly.
std::shared_ptr<platform::Mesh> TrainMesh(platform::Engine& engine) {
  return engine.assets().GetOrCreate<platform::Mesh>("Tile/Kereta", [] {
    platform::MeshBuilder b;
    const Color black(0.1f, 0.1f, 0.11f, 1), frame(0.22f, 0.22f, 0.24f, 1), roof(0.55f, 0.56f, 0.58f, 1);
    const Color glass(0.16f, 0.22f, 0.3f, 1), blue(0.12f, 0.22f, 0.55f, 1);
    const auto vehicle = [&](float z0, float z1, const Color& body, bool locomotive) {
      const float mid = (z0 + z1) * 0.5f, length = z1 - z0;
      for (const float end : {z0 + 2.0f, z1 - 2.0f}) b.AddBox(Vec3(0.0f, 0.5f, end), Vec3(2.3f, 0.7f, 2.6f), black);  // bogies
      b.AddBox(Vec3(0.0f, 1.0f, mid), Vec3(2.6f, 0.4f, length - 0.2f), frame);
      b.AddBox(Vec3(0.0f, 2.55f, mid), Vec3(2.9f, 2.7f, length), body);
      b.AddBox(Vec3(0.0f, 4.0f, mid), Vec3(2.5f, 0.25f, length - 0.6f), roof);
      b.AddBox(Vec3(0.0f, 1.75f, mid), Vec3(2.94f, 0.3f, length - 0.1f), blue);  // the stripe
      if (locomotive) {
        // A cab at either end with its windscreen and lamps; louvres along the engine room.
        for (const float end : {z0, z1}) {
          const float way = end > mid ? 1.0f : -1.0f;
          b.AddBox(Vec3(0.0f, 3.2f, end + way * 0.02f), Vec3(2.3f, 0.8f, 0.06f), glass);
          for (const float side : {-0.9f, 0.9f}) b.AddBox(Vec3(side, 1.45f, end + way * 0.03f), Vec3(0.3f, 0.2f, 0.06f), Color(1.0f, 0.95f, 0.7f, 1));
        }
        for (const float side : {-1.0f, 1.0f}) b.AddBox(Vec3(side * 1.46f, 2.9f, mid), Vec3(0.04f, 1.0f, length - 5.0f), frame);
      } else {
        for (const float side : {-1.0f, 1.0f}) {
          b.AddBox(Vec3(side * 1.46f, 2.9f, mid), Vec3(0.04f, 0.9f, length - 3.0f), glass);  // the windows
          for (const float end : {z0 + 1.0f, z1 - 1.0f}) b.AddBox(Vec3(side * 1.47f, 2.3f, end), Vec3(0.04f, 2.0f, 0.8f), blue);  // doors
        }
      }
    };
    const float half = TileRailway::kTrainLength * 0.5f;
    vehicle(half - 14.0f, half, Color(0.88f, 0.42f, 0.12f, 1), true);
    for (int i = 0; i < 3; ++i) {
      const float z1 = half - 15.0f - static_cast<float>(i) * 14.0f;
      vehicle(z1 - 13.0f, z1, Color(0.86f, 0.87f, 0.89f, 1), false);
    }
    return b.Build("Tile/Kereta");
  });
}

}  // namespace

std::vector<std::function<void()>> TileRailwaySteps(platform::Engine& engine, GameObject& root, const TileRoad& road,
                                                    std::shared_ptr<platform::Material> props,
                                                    std::shared_ptr<platform::AssetCache> parts) {
  std::vector<std::function<void()>> steps;
  const std::optional<TileRailway> found = TileRailwayOf(road.tileNumber());
  if (!found) return steps;
  const TileRailway railway = *found;
  const platform::Ref<GameObject> tile(&root);
  const Vec3 origin = CrossingPoint(road, railway);
  const Vec3 to_tile(road.startX(), 0.0f, 0.0f);
  const auto shared = std::make_shared<platform::Ref<GameObject>>();  // the crossing, once made

  // The crossing: its zones, barriers, sensor and lamp posts, in the order its children are read.
  steps.push_back([&engine, tile, road, railway, origin, to_tile, props, shared] {
    GameObject* root_object = tile.get();
    if (!root_object) return;
    GameObject* crossing = RailPart(engine, "Perlintasan KA", *root_object, origin - to_tile);
    *shared = crossing;
    const float side = EastboundSide(engine);
    // A point `out` to the left of the centre line (of a driver going east) at `along` metres east of the line.
    const auto local = [&](float along, float out, float lift) {
      const float x = railway.x + along;
      return road.CentreAt(x) + road.LeftAt(x) * out + Vec3(0.0f, lift, 0.0f) - origin;
    };
    const auto zone = [&](std::string_view tag, float s) {
      GameObject* z = RailPart(engine, std::string(tag), *crossing, Vec3(0.0f, 2.5f, s));
      z->SetTag(std::string(tag));
      z->SetLayer(platform::kZoneLayer);
      auto* box = z->AddComponent<platform::BoxCollider>();
      box->SetSize(Vec3(8.0f, 6.0f, 4.0f));
      box->SetIsTrigger(true);
    };
    zone(game::kKACloseTag, -TileRailway::kZoneDistance);

    // Each approach's barrier stands at its kerb, its arm across the approaching lane.
    const auto barrier = [&](const std::string& name, float along, float out) {
      GameObject* palang = RailPart(engine, name, *crossing, local(along, out, 0.0f));
      const Vec3 towards = road.LeftAt(railway.x + along) * (out > 0.0f ? -1.0f : 1.0f);
      palang->transform().SetLocalRotation(platform::math::Euler(0.0f, std::atan2(-towards.z, towards.x) * 57.2957795f, 0.0f));
      RailShow(*palang, BarrierPostMesh(engine), props);
      GameObject* arm = RailPart(engine, "Lengan", *palang, Vec3(0.0f, 1.0f, 0.0f));
      arm->transform().SetLocalRotation(platform::math::Euler(0.0f, 0.0f, kArmUp));
      RailShow(*arm, ArmMesh(engine), props);
      palang->AddComponent<platform::Animator>()->SetController(BarrierController(engine));
      return palang;
    };
    GameObject* first = barrier("Palang1", -TileRailway::kBarrierDistance, side * kBarrierOut);
    barrier("Palang2", TileRailway::kBarrierDistance, -side * kBarrierOut);
    auto* bell = first->AddComponent<platform::AudioSource>();
    bell->clip = RailwayBellClip(engine);
    bell->loop = true;
    bell->spatialBlend = 1.0f;
    bell->minDistance = 12.0f;
    bell->maxDistance = 350.0f;

    // The sensor: while the crossing is closed its blockers stop traffic in both approaching
    // lanes (short of the barriers) and its lamps flash.
    GameObject* sensor = RailPart(engine, "Sensor", *crossing, Vec3(0.0f));
    sensor->SetTag("LampuMerah");
    for (const float way : {-1.0f, 1.0f}) {
      const float out = (way < 0.0f ? side : -side) * TileRoad::kLaneSpacing * 0.6f;
      GameObject* blocker = RailPart(engine, way < 0.0f ? "Penghalang 1" : "Penghalang 2", *sensor,
                                 local(way * TileRailway::kBlockerDistance, out, 1.5f));
      blocker->SetTag("LampuMerah");
      auto* box = blocker->AddComponent<platform::BoxCollider>();
      box->SetSize(Vec3(0.6f, 3.0f, TileRoad::kLaneSpacing * 1.2f));
      box->SetIsTrigger(true);
    }
    platform::MeshBuilder posts, lit_a, lit_b;
    AddLampPost(posts, lit_a, lit_b, local(-kLampPostAlong, side * kLampPostOut, 0.0f));
    AddLampPost(posts, lit_a, lit_b, local(kLampPostAlong, -side * kLampPostOut, 0.0f));
    const std::shared_ptr<platform::Material> lamp = VehicleMaterial(engine, "LampuMerah");
    RailShow(*RailPart(engine, "Kedip A", *sensor, Vec3(0.0f)), lit_a.Build("Tile " + std::to_string(road.tileNumber()) + "/Kedip A"), lamp);
    RailShow(*RailPart(engine, "Kedip B", *sensor, Vec3(0.0f)), lit_b.Build("Tile " + std::to_string(road.tileNumber()) + "/Kedip B"), lamp);
    sensor->AddComponent<platform::Animator>()->SetController(FlashController(engine));
    sensor->SetActive(false);

    zone(game::kKAOpenTag, TileRailway::kZoneDistance);
    RailShow(*RailPart(engine, "Tiang Lampu", *crossing, Vec3(0.0f)), posts.Build("Tile " + std::to_string(road.tileNumber()) + "/Tiang Lampu"),
         props);
    RailPart(engine, "Rel", *crossing, Vec3(0.0f));
  });

  // The line, a stretch at a time, across the land both ways to its edges.
  const float south = std::max(-TileRailway::kRailReach, TileTerrain::kNearZ + 10.0f - origin.z);
  const float north = std::min(TileRailway::kRailReach, TileTerrain::kFarZ - 10.0f - origin.z);
  for (int piece = 0; piece < kRailPieces; ++piece) {
    const float s0 = south + (north - south) * static_cast<float>(piece) / kRailPieces;
    const float s1 = south + (north - south) * static_cast<float>(piece + 1) / kRailPieces;
    steps.push_back([&engine, road, railway, props, parts, shared, s0, s1, piece] {
      GameObject* crossing = shared->get();
      platform::Transform* rails = crossing ? crossing->transform().Find("Rel") : nullptr;
      if (!rails) return;
      const std::string name = "Rel " + std::to_string(piece);
      auto mesh = parts->GetOrCreate<platform::Mesh>(name, [&] {
        return BuildRailPiece(road, railway, s0, s1, "Tile " + std::to_string(road.tileNumber()) + "/" + name);
      });
      RailShow(*RailPart(engine, name, rails->gameObject(), Vec3(0.0f)), mesh, props);
    });
  }

  // The train, which carries the crossing's controller, starting where its schedule puts it.
  steps.push_back([&engine, tile, railway, origin, to_tile, props] {
    GameObject* root_object = tile.get();
    if (!root_object) return;
    GameObject* train = RailPart(engine, "Kereta", *root_object, Vec3(0.0f));
    RailShow(*train, TrainMesh(engine), props);
    auto* shuttle = train->AddComponent<game::TrainShuttle>();
    const Vec3 rail_top = origin + Vec3(0.0f, kRailTop, 0.0f);
    shuttle->from = rail_top - Vec3(0.0f, 0.0f, TileRailway::kRunEnd);
    shuttle->to = rail_top + Vec3(0.0f, 0.0f, TileRailway::kRunEnd);
    shuttle->speed = TileRailway::kTrainSpeed;
    shuttle->pause = TileRailway::kTrainPause;
    shuttle->ramp = TileRailway::kTrainRamp;
    shuttle->phase = railway.phase;
    const Vec3 start = shuttle->PositionAt(railway.phase);
    train->transform().SetPosition(start);
    auto* body = train->AddComponent<platform::RigidBody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    game::TrafficStats* stats = &game::TrafficStats::Of(engine);
    body->SetImpactListener([stats](const platform::Impact& impact) {
      const platform::Collider* other = impact.other;
      const platform::RigidBody* hit = other ? other->attachedRigidbody() : nullptr;
      if (hit && hit->gameObject().CompareTag("Player")) ++stats->trainContacts;
    });
    auto* box = train->AddComponent<platform::BoxCollider>();
    box->SetSize(Vec3(3.0f, 4.0f, TileRailway::kTrainLength));
    box->SetCenter(Vec3(0.0f, 2.2f, 0.0f));
    // Its direction is the one the zones would have left it in: forward (towards `to`) short of
    // the "KAclose" zone, backward past the "KAopen" zone, and between them the way it moves.
    auto* controller = train->AddComponent<game::KAManager>();
    const float head = start.z - origin.z + TileRailway::kTrainLength * 0.5f;
    const float tail = start.z - origin.z - TileRailway::kTrainLength * 0.5f;
    const bool moving_on = shuttle->PositionAt(railway.phase + 0.5f).z >= start.z;
    controller->Maju = tail > TileRailway::kZoneDistance ? false : head < -TileRailway::kZoneDistance ? true : moving_on;
  });
  return steps;
}

}  // namespace content
