#include "content/tiles/tile_junctions.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "content/tiles/tile_mesh_writer.hpp"
#include "content/tiles/tile_road_paint.hpp"
#include "drive/tile_name.hpp"
#include "platform/kits/road_surface.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "traffic/perempatan.hpp"
#include "traffic/pertigaan.hpp"
#include "traffic/traffic_light_manager.hpp"

namespace content {
namespace {

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

const Color kPole(0.30f, 0.31f, 0.33f, 1.0f);
const Color kHousing(0.07f, 0.07f, 0.08f, 1.0f);
// The lenses as they look unlit; the lit lamps are objects of their own in front of them.
const Color kLensRed(0.22f, 0.05f, 0.04f, 1.0f);
const Color kLensAmber(0.22f, 0.16f, 0.04f, 1.0f);
const Color kLensGreen(0.04f, 0.16f, 0.07f, 1.0f);
constexpr float kStopLineLift = 0.025f;
const Vec3 kUp(0.0f, 1.0f, 0.0f);

float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// A four-cornered face whose normal is worked out from its corners, turned to face up (or
// towards `outward` for an upright face).
void Face(TileMeshWriter& writer, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color,
          const Vec3& outward = kUp) {
  Vec3 n = glm::cross(b - a, d - a);
  const float length = glm::length(n);
  n = length > 1e-6f ? n / length : outward;
  if (glm::dot(n, outward) < 0.0f) n = -n;
  writer.Quad(a, b, c, d, n, color, Vec2(glm::length(b - a) / 4.0f, glm::length(d - a) / 4.0f));
}

// One side road: `across` sideways from its centre line (towards +x), `along` away from the
// main road's centre line, `lift` above the road surface; tile-local.
struct SideFrame {
  Vec3 centre;  // the junction's centre on the road surface
  float side;   // +1 north, −1 south
  Vec3 At(float across, float along, float lift = 0.0f) const {
    return centre + Vec3(across, lift, side * along);
  }
};

void Flat(TileMeshWriter& writer, const SideFrame& f, float a0, float a1, float t0, float t1, float lift, const Color& color) {
  Face(writer, f.At(a0, t0, lift), f.At(a1, t0, lift), f.At(a1, t1, lift), f.At(a0, t1, lift), color);
}

void SideRoad(TileMeshWriter& look, TileMeshWriter& solid, TileMeshWriter& shoulder, const SideFrame& f) {
  const float hw = kSideRoadHalfWidth, kw = kSideRoadKerbHalfWidth, m = kJunctionMouth, depth = kJunctionMouthDepth;
  const float end = kSideRoadLength;
  const float kerb = TileRoadEdge::kKerbHeight, drop = -TileRoadEdge::kShoulderDrop;
  for (TileMeshWriter* writer : {&look, &solid}) {
    // The widened mouth from the main road's edge, then the road itself.
    Flat(*writer, f, -m, m, TileRoad::kHalfWidth, depth, 0.0f, kRoadAsphalt);
    Flat(*writer, f, -hw, hw, depth, end, 0.0f, kRoadAsphalt);
    for (const float s : {-1.0f, 1.0f}) {
      const Vec3 kerbAlong = f.At(s * (hw + kw) * 0.5f, (depth + end) * 0.5f, kerb * 0.5f);
      writer->Box(kerbAlong, Vec3(kw - hw, kerb, end - depth), 0.0f, kRoadKerb);
      const Vec3 kerbMouth = f.At(s * (hw + m) * 0.5f, depth + 0.25f, kerb * 0.5f);
      writer->Box(kerbMouth, Vec3(m - hw, kerb, 0.5f), 0.0f, kRoadKerb);
    }
  }
  for (TileMeshWriter* writer : {&look, &shoulder}) {
    for (const float s : {-1.0f, 1.0f}) {
      const Vec3 out(s, 0.0f, 0.0f);
      Face(*writer, f.At(s * kw, depth + 0.5f, kerb), f.At(s * kw, end, kerb), f.At(s * (kw + 4.0f), end, drop),
           f.At(s * (kw + 4.0f), depth + 0.5f, drop), kRoadVerge, glm::normalize(out + kUp));
      Face(*writer, f.At(s * kw, depth + 0.5f, kerb), f.At(s * m, depth + 0.5f, kerb), f.At(s * m, depth + 4.0f, drop),
           f.At(s * kw, depth + 4.0f, drop), kRoadVerge, glm::normalize(Vec3(0.0f, 0.0f, f.side) + kUp));
    }
    // The road ends in a slope down to the land.
    Face(*writer, f.At(-kw, end, 0.0f), f.At(kw, end, 0.0f), f.At(kw, end + 4.0f, drop), f.At(-kw, end + 4.0f, drop), kRoadVerge,
         glm::normalize(Vec3(0.0f, 0.0f, f.side) + kUp));
  }
  // Solid edge lines and a dashed centre line.
  for (const float s : {-1.0f, 1.0f}) Flat(look, f, s * 4.05f, s * 4.2f, depth, end, kRoadMarkLift, kRoadPaint);
  for (float t = depth + 4.0f; t + 3.0f < end; t += 9.0f) Flat(look, f, -0.08f, 0.08f, t, t + 3.0f, kRoadMarkLift, kRoadPaint);
}

// The directions of travel of a junction's approaches, in the signal's order: from the west,
// from the north, from the east, from the south, leaving out the sides without a road.
std::vector<Vec3> ApproachesOf(const TileJunction& junction) {
  std::vector<Vec3> along{Vec3(1.0f, 0.0f, 0.0f)};
  if (junction.north) along.emplace_back(0.0f, 0.0f, -1.0f);
  along.emplace_back(-1.0f, 0.0f, 0.0f);
  if (junction.south) along.emplace_back(0.0f, 0.0f, 1.0f);
  return along;
}

// Where the pieces of one approach's signal stand, for one lane side.
struct ApproachLayout {
  Vec3 along;  // direction of travel
  Vec3 kerb;   // towards the kerb the approach lane lies beside
  Vec3 centre;
  // A point `before` ahead of the junction centre (negative: past it), `aside` towards the kerb.
  Vec3 At(float before, float aside, float up = 0.0f) const { return centre - along * before + kerb * aside + kUp * up; }
  // The two poles, both on the kerb side: at the stop line, and across the junction, where a
  // driver waiting at the line sees it through the windscreen.
  std::array<Vec3, 2> Poles() const { return {At(kStopLine + 0.5f, 6.0f), At(-(kStopLine + 0.5f), 6.7f)}; }
};

// Large lenses, so that a driver reads the light from across the junction on a small screen.
constexpr float kRedHeight = 3.7f, kAmberHeight = 3.1f, kGreenHeight = 2.5f;
constexpr float kHeadDepth = 0.4f;
constexpr float kLens = 0.5f;

void Head(TileMeshWriter& writer, const ApproachLayout& a, const Vec3& foot) {
  const bool alongX = std::abs(a.along.x) > 0.5f;
  writer.Box(foot + kUp * 1.75f, Vec3(0.18f, 4.3f, 0.18f), 0.0f, kPole);
  writer.Box(foot + kUp * kAmberHeight, alongX ? Vec3(kHeadDepth, 1.9f, 0.72f) : Vec3(0.72f, 1.9f, kHeadDepth), 0.0f, kHousing);
  const Vec3 across(-a.along.z, 0.0f, a.along.x);
  const Vec3 face = foot - a.along * (kHeadDepth * 0.5f + 0.005f);
  const std::pair<float, Color> lenses[] = {{kRedHeight, kLensRed}, {kAmberHeight, kLensAmber}, {kGreenHeight, kLensGreen}};
  for (const auto& [height, color] : lenses) {
    const Vec3 c = face + kUp * height;
    const float r = kLens * 0.5f;
    Face(writer, c - across * r - kUp * r, c + across * r - kUp * r, c + across * r + kUp * r, c - across * r + kUp * r, color,
         -a.along);
  }
}

std::shared_ptr<platform::Mesh> LampMesh(Engine& engine) {
  return engine.assets().GetOrCreate<platform::Mesh>("Tile/SignalLamp", [] {
    TileMeshWriter writer;
    writer.Box(Vec3(0.0f), Vec3(kLens, kLens, 0.05f), 0.0f, Color(1.0f, 1.0f, 1.0f, 1.0f));
    return writer.Build("Tile/SignalLamp");
  });
}

// A lit lamp: drawn as it is, unshaded, so that it glows in the sun and in the dark alike.
std::shared_ptr<platform::Material> LampMaterial(Engine& engine, const char* name, const Color& color) {
  return engine.assets().GetOrCreate<platform::Material>(name, [&] {
    auto material = std::make_shared<platform::Material>(name);
    material->SetColor(color);
    material->SetColor("_EmissionColor", color);
    material->lit = false;
    return material;
  });
}

GameObject* Lamp(Engine& engine, GameObject& owner, const ApproachLayout& a, const Vec3& foot, float height,
                 const std::shared_ptr<platform::Material>& material) {
  GameObject* lamp = engine.CreateGameObject("Lampu", &owner.transform());
  lamp->transform().SetLocalPosition(foot + kUp * height - a.along * (kHeadDepth * 0.5f + 0.03f));
  lamp->transform().SetLocalRotation(platform::math::LookRotation(-a.along));
  auto* renderer = lamp->AddComponent<platform::MeshRenderer>();
  renderer->SetMesh(LampMesh(engine));
  renderer->SetSharedMaterial(material);
  renderer->castShadows = false;
  return lamp;
}

// A red-light blocker across the approach lane just past its stop line, seen by traffic cars'
// probes (a trigger: nothing runs into it).
void Blocker(Engine& engine, GameObject& merah, const ApproachLayout& a) {
  GameObject* blocker = engine.CreateGameObject("Penghalang", &merah.transform());
  blocker->SetTag("LampuMerah");
  blocker->transform().SetLocalPosition(a.At(kStopLine + 1.0f, 2.25f, 1.6f));
  blocker->transform().SetLocalRotation(platform::math::LookRotation(a.along));
  auto* box = blocker->AddComponent<platform::BoxCollider>();
  box->SetSize(Vec3(4.0f, 2.8f, 1.0f));
  box->SetIsTrigger(true);
}

struct SignalPair {
  GameObject* merah;
  GameObject* hijau;
};

// One signal set: the poles, heads and stop lines of its lane side in one mesh, and the red
// and green objects of every approach under the junctions' signal components.
GameObject* SignalSet(Engine& engine, GameObject& manager, const TileRoad& road, bool keepRight,
                      const std::shared_ptr<platform::Material>& poles) {
  GameObject* set = engine.CreateGameObject(keepRight ? "PerempatanKanan" : "PerempatanKiri", &manager.transform());
  set->SetActive(false);
  const auto red = LampMaterial(engine, "Tile/SignalRed", Color(1.0f, 0.10f, 0.06f, 1.0f));
  const auto green = LampMaterial(engine, "Tile/SignalGreen", Color(0.15f, 1.0f, 0.40f, 1.0f));
  TileMeshWriter writer;
  for (const TileJunction& junction : kTileJunctions) {
    Vec3 centre = road.CentreAt(junction.x);
    centre.x -= road.startX();
    const bool four = junction.north && junction.south;
    GameObject* signal = engine.CreateGameObject(four ? "Perempatan" : "Pertigaan", &set->transform());
    std::vector<SignalPair> pairs;
    int k = 0;
    for (const Vec3& along : ApproachesOf(junction)) {
      ++k;
      const Vec3 left(-along.z, 0.0f, along.x);
      const ApproachLayout a{along, keepRight ? -left : left, centre};
      const Vec3 s0 = a.At(kStopLine, 0.3f, kStopLineLift), s1 = a.At(kStopLine, 4.3f, kStopLineLift);
      Face(writer, s0, s1, s1 - along * 0.45f, s0 - along * 0.45f, kRoadPaint);
      GameObject* merah = engine.CreateGameObject("Merah" + std::to_string(k), &signal->transform());
      GameObject* hijau = engine.CreateGameObject("Hijau" + std::to_string(k), &signal->transform());
      hijau->SetActive(false);
      for (const Vec3& foot : a.Poles()) {
        Head(writer, a, foot);
        Lamp(engine, *merah, a, foot, kRedHeight, red);
        Lamp(engine, *hijau, a, foot, kGreenHeight, green);
      }
      Blocker(engine, *merah, a);
      pairs.push_back({merah, hijau});
    }
    if (four) {
      auto* cycle = signal->AddComponent<game::Perempatan>();
      cycle->Merah1 = pairs[0].merah, cycle->Hijau1 = pairs[0].hijau;
      cycle->Merah2 = pairs[1].merah, cycle->Hijau2 = pairs[1].hijau;
      cycle->Merah3 = pairs[2].merah, cycle->Hijau3 = pairs[2].hijau;
      cycle->Merah4 = pairs[3].merah, cycle->Hijau4 = pairs[3].hijau;
    } else {
      auto* cycle = signal->AddComponent<game::Pertigaan>();
      cycle->Merah1 = pairs[0].merah, cycle->Hijau1 = pairs[0].hijau;
      cycle->Merah2 = pairs[1].merah, cycle->Hijau2 = pairs[1].hijau;
      cycle->Merah3 = pairs[2].merah, cycle->Hijau3 = pairs[2].hijau;
    }
  }
  GameObject* posts = engine.CreateGameObject("Tiang", &set->transform());
  auto* renderer = posts->AddComponent<platform::MeshRenderer>();
  renderer->SetMesh(writer.Build(game::TileName::Of(road.tileNumber()) + (keepRight ? "/TiangKanan" : "/TiangKiri")));
  renderer->SetSharedMaterial(poles);
  return set;
}

}  // namespace

bool SideRoadMouthAt(float localX, int side) {
  for (const TileJunction& junction : kTileJunctions) {
    const bool there = side > 0 ? junction.north : junction.south;
    if (there && localX >= junction.x - kJunctionMouth && localX < junction.x + kJunctionMouth) return true;
  }
  return false;
}

float SideRoadLevelling(float localX, float offset) {
  float most = 0.0f;
  for (const TileJunction& junction : kTileJunctions) {
    for (const float side : {-1.0f, 1.0f}) {
      if (!(side > 0.0f ? junction.north : junction.south)) continue;
      const float along = offset * side;
      if (along < 0.0f) continue;
      const float wx = 1.0f - SmoothStep(40.0f, 100.0f, std::abs(localX - junction.x));
      const float wz = 1.0f - SmoothStep(kSideRoadLength + 20.0f, kSideRoadLength + 80.0f, along);
      most = std::max(most, wx * wz);
    }
  }
  return most;
}

bool NearSideRoad(float localX, float offset, float margin) {
  for (const TileJunction& junction : kTileJunctions) {
    for (const float side : {-1.0f, 1.0f}) {
      if (!(side > 0.0f ? junction.north : junction.south)) continue;
      const float along = offset * side;
      if (std::abs(localX - junction.x) < kJunctionMouth + margin && along > -margin && along < kSideRoadLength + margin) return true;
    }
  }
  return false;
}

TileRoadPiece BuildSideRoads(const TileRoad& road, const std::string& name) {
  TileMeshWriter look, solid, shoulder;
  for (const TileJunction& junction : kTileJunctions) {
    Vec3 centre = road.CentreAt(junction.x);
    centre.x -= road.startX();
    if (junction.north) SideRoad(look, solid, shoulder, {centre, 1.0f});
    if (junction.south) SideRoad(look, solid, shoulder, {centre, -1.0f});
  }
  TileRoadPiece piece;
  piece.mesh = look.Build(name);
  piece.colliderVertices = solid.Positions();
  piece.colliderIndices = solid.indices();
  piece.shoulderVertices = shoulder.Positions();
  piece.shoulderIndices = shoulder.indices();
  return piece;
}

void PlaceTileSideRoads(Engine& engine, GameObject& root, const TileRoadPiece& roads, std::shared_ptr<platform::Material> roadMaterial) {
  GameObject* side = engine.CreateGameObject("Jalan Simpang", &root.transform());
  auto* renderer = side->AddComponent<platform::MeshRenderer>();
  renderer->SetMesh(roads.mesh);
  renderer->SetSharedMaterial(std::move(roadMaterial));
  renderer->castShadows = false;
  side->AddComponent<platform::MeshCollider>()->SetMesh(roads.colliderVertices, roads.colliderIndices);
  side->AddComponent<platform::RoadSurface>();
  // Their shoulders are solid but not road, as the main road's are.
  GameObject* shoulders = engine.CreateGameObject("Bahu", &side->transform());
  shoulders->AddComponent<platform::MeshCollider>()->SetMesh(roads.shoulderVertices, roads.shoulderIndices);
}

GameObject* BuildTileSignals(Engine& engine, GameObject& root, const TileRoad& road, std::shared_ptr<platform::Material> poles) {
  GameObject* lights = engine.CreateGameObject("Lampu Lalu Lintas", &root.transform());
  auto* manager = lights->AddComponent<game::TrafficLightManager>();
  manager->PerempatanKiri = SignalSet(engine, *lights, road, false, poles);
  manager->PerempatanKanan = SignalSet(engine, *lights, road, true, poles);
  return lights;
}

}  // namespace content
