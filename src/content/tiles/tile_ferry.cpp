/*
 * Makes the ferry crossing of the one tile that has it: it shapes the ground into banks and a
 * basin, tells other builders which land to keep clear, and builds the site itself. BuildTileFerry
 * sets out the water and bridge, the two quays, the sign and the path, then the boat with its
 * colliders, zone, ramps, sound and mover, and hands these to KapalWalk. Ground, quays and boat
 * share the measures of TileFerryLayout and take their heights from the road, so a change to one
 * has to suit the others.
 */
#include "content/tiles/tile_ferry.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/sound_synth.hpp"
#include "content/tiles/tile_skeleton.hpp"
#include "content/tiles/tile_terrain.hpp"
#include "drive/tile_name.hpp"
#include "platform/animation/animation_clip.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/animator_controller.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/kits/road_surface.hpp"
#include "platform/kits/waypoint_mover.hpp"
#include "platform/kits/waypoints_holder.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collision_layers.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "stops/kapal_walk.hpp"
#include "stops/stop_tags.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec3;
using L = TileFerryLayout;

const Color kFerryWater(0.16f, 0.36f, 0.48f, 1.0f);
const Color kFerryQuay(0.60f, 0.60f, 0.58f, 1.0f);
const Color kFerryQuayEdge(0.86f, 0.78f, 0.20f, 1.0f);
const Color kFerryBridge(0.66f, 0.65f, 0.62f, 1.0f);
const Color kFerryHull(0.70f, 0.16f, 0.14f, 1.0f);
const Color kFerryHullBand(0.95f, 0.95f, 0.92f, 1.0f);
const Color kFerryDeck(0.36f, 0.38f, 0.40f, 1.0f);
const Color kFerryCabin(0.93f, 0.93f, 0.90f, 1.0f);
const Color kFerryGlass(0.16f, 0.22f, 0.30f, 1.0f);
const Color kFerryRamp(0.45f, 0.46f, 0.48f, 1.0f);
const Color kFerryBollard(0.12f, 0.12f, 0.13f, 1.0f);

constexpr int kFerryRate = 22050;

// Eases from 0 at edge0 to 1 at edge1, flat at both ends so that slopes blend without a crease; a
// quarter of the way gives 0.156. The edges must differ, as their distance is the divisor.
float FerrySmooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// The colours are given to the mesh boxes, which is why parts of different colours can share one
// material.
void FerryDraw(GameObject& object, std::shared_ptr<platform::Mesh> mesh, const std::shared_ptr<platform::Material>& material) {
  auto* renderer = object.AddComponent<platform::MeshRenderer>();
  renderer->SetMesh(std::move(mesh));
  renderer->SetSharedMaterial(material);
}

// The boat in its own frame: z forward (east), x to its right (towards the road), the deck's top
// at y = 0. The ramps are apart, on hinges at both ends.
std::shared_ptr<platform::Mesh> FerryBoatMesh(platform::Engine& engine) {
  return engine.assets().GetOrCreate<platform::Mesh>("Tile/Kapal", [] {
    platform::MeshBuilder b;
    const float half = L::kDeckLength * 0.5f, width = L::kDeckWidth;
    // The hull ends at y = -0.2, where the deck plate begins, and the plate's top is y = 0. The
    // hull band sticks out 0.03 on each side so that it does not flicker against the hull.
    b.AddBox(Vec3(0.0f, -1.35f, 0.0f), Vec3(width, 2.3f, L::kDeckLength), kFerryHull);
    b.AddBox(Vec3(0.0f, -0.35f, 0.0f), Vec3(width + 0.06f, 0.3f, L::kDeckLength + 0.06f), kFerryHullBand);
    // The plate is 0.2 short of the hull on each side, just the thickness of the bulwarks that
    // stand there.
    b.AddBox(Vec3(0.0f, -0.1f, 0.0f), Vec3(width - 0.4f, 0.2f, L::kDeckLength - 0.2f), kFerryDeck);
    // Low bulwarks along both sides; the wheelhouse and its funnel on the side away from the road.
    for (const float side : {-1.0f, 1.0f}) b.AddBox(Vec3(side * (width * 0.5f - 0.1f), 0.45f, 0.0f), Vec3(0.2f, 0.9f, L::kDeckLength), kFerryHull);
    const float house = -(width * 0.5f - 0.9f);
    b.AddBox(Vec3(house, 1.6f, 2.0f), Vec3(1.4f, 3.2f, 5.0f), kFerryCabin);
    b.AddBox(Vec3(house, 3.4f, 2.0f), Vec3(1.7f, 0.35f, 5.6f), kFerryHull);
    // The wheelhouse wall is 0.7 from its centre, so the pane lies against its outside, on the
    // face towards the deck.
    b.AddBox(Vec3(house + 0.71f, 2.4f, 2.0f), Vec3(0.02f, 0.9f, 4.2f), kFerryGlass);
    b.AddBox(Vec3(house, 4.4f, 0.4f), Vec3(0.7f, 1.8f, 0.7f), kFerryHull);
    // Bollards at the four corners.
    for (const float side : {-1.0f, 1.0f}) {
      for (const float end : {-half + 0.8f, half - 0.8f}) b.AddBox(Vec3(side * (width * 0.5f - 0.5f), 0.3f, end), Vec3(0.35f, 0.6f, 0.35f), kFerryBollard);
    }
    return b.Build("Tile/Kapal");
  });
}

// A ramp lying flat from its hinge towards +z (the front ramp) or −z (the rear one).
std::shared_ptr<platform::Mesh> FerryRampMesh(platform::Engine& engine, float way) {
  const std::string name = way > 0.0f ? "Tile/Kapal/PintuDepan" : "Tile/Kapal/PintuBelakang";
  return engine.assets().GetOrCreate<platform::Mesh>(name, [&] {
    platform::MeshBuilder b;
    // The box is 2.2 long and centred 1.1 from the origin, so the object's origin is the hinge and
    // turning the object swings the ramp. Its top is at y = 0, level with the deck.
    b.AddBox(Vec3(0.0f, -0.08f, way * 1.1f), Vec3(L::kDeckWidth - 1.2f, 0.16f, 2.2f), kFerryRamp);
    for (const float side : {-1.0f, 1.0f}) b.AddBox(Vec3(side * (L::kDeckWidth * 0.5f - 0.65f), 0.1f, way * 1.1f), Vec3(0.1f, 0.2f, 2.2f), kFerryQuayEdge);
    return b.Build(name);
  });
}

// "Buka" lowers a ramp flat onto the landing, "Tutup" raises it; each holds where it ends.
std::shared_ptr<const platform::AnimatorController> FerryRampController(platform::Engine& engine, float way, const char* first) {
  // The controller is shared under a name that depends on the direction alone, so each direction
  // must be asked for with the same first state; a different one on a later call would have no
  // effect.
  const std::string name = way > 0.0f ? "Tile/Kapal/PintuDepan" : "Tile/Kapal/PintuBelakang";
  return engine.assets().GetOrCreate<platform::AnimatorController>(name, [&] {
    // The two ramps point opposite ways from their hinges, so they need opposite signs to rise. At
    // 75 degrees the free end of a 2.2 ramp stands about 2.1 above the hinge.
    const Vec3 up(way > 0.0f ? -75.0f : 75.0f, 0.0f, 0.0f), flat(0.0f);
    auto clip = [](const char* state, const Vec3& from, const Vec3& to) {
      auto c = std::make_shared<platform::AnimationClip>();
      c->name = state;
      c->loop = false;
      c->length = 1.5f;
      c->Rotations("", {{0.0f, from}, {1.5f, to}});
      return c;
    };
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->name = name;
    controller->AddLayer("Base").defaultState = first;
    controller->AddState(0, "Buka", clip("Buka", up, flat));
    controller->AddState(0, "Tutup", clip("Tutup", flat, up));
    return controller;
  });
}

// The ferry's engine: a low, throbbing rumble that loops.
std::shared_ptr<const platform::AudioClip> FerryEngineClip(platform::Engine& engine) {
  return engine.assets().GetOrCreate<platform::AudioClip>("kapal_mesin", [] {
    // The clip lasts one second, and the throb and both tones have whole numbers of cycles in it
    // (6, 48 and 96), so they meet themselves at the loop. A fractional frequency would click
    // there.
    std::vector<float> samples(kFerryRate);
    synth::Noise noise(0x4B41u);
    synth::LowPass rumble(180.0f, kFerryRate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const float t = static_cast<float>(i) / kFerryRate;
      const float throb = 0.6f + 0.4f * std::sin(synth::kTwoPi * 6.0f * t);
      samples[i] = throb * (0.6f * std::sin(synth::kTwoPi * 48.0f * t) + 0.3f * std::sin(synth::kTwoPi * 96.0f * t) +
                            0.8f * rumble.Process(noise.Next()));
    }
    synth::Normalize(samples, 0.5f);
    return platform::AudioClip::FromFloats("kapal_mesin", kFerryRate, 1, samples);
  });
}

// The ship's horn: two low tones together, a second and a half.
std::shared_ptr<const platform::AudioClip> FerryHornClip(platform::Engine& engine) {
  return engine.assets().GetOrCreate<platform::AudioClip>("kapal_horn", [] {
    constexpr float kLength = 1.5f;
    std::vector<float> samples(static_cast<std::size_t>(kFerryRate * kLength));
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const float t = static_cast<float>(i) / kFerryRate;
      float tone = 0.0f;
      for (const float f : {155.0f, 196.0f}) {
        // Each tone gets its first four harmonics, weaker as they rise; the highest is 4 * 196 =
        // 784 Hz, far below half the sample rate.
        for (int h = 1; h <= 4; ++h) tone += std::sin(synth::kTwoPi * f * static_cast<float>(h) * t) / static_cast<float>(h);
      }
      samples[i] = synth::Edges(t, kLength, 0.08f, 0.3f) * tone;
    }
    synth::Normalize(samples, 0.8f);
    return platform::AudioClip::FromFloats("kapal_horn", kFerryRate, 1, samples);
  });
}

// A point `left` metres left of the centre line at tile-local x, at height y, in tile-local space.
Vec3 FerryLocal(const TileRoad& road, float x, float left, float y) {
  // The road gives world positions, so the tile's start is taken off x; z is the same in both
  // frames. The road's own height is replaced by y, and a negative left lies right of the line.
  Vec3 at = road.CentreAt(x) + road.LeftAt(x) * left;
  at.x -= road.startX();
  at.y = y;
  return at;
}

// A quay from the kerb out to kLandingFar between two x, its face down into the water; solid and road.
void FerryLanding(platform::Engine& engine, GameObject& site, const TileRoad& road, const char* name, float from, float to,
             const std::shared_ptr<platform::Material>& props) {
  // The top is level with the road at the quay's first x, and the bottom goes 0.5 below the bed so
  // that no gap shows under the face. The box is not turned, so it fits only where the road runs
  // along x.
  const float top = road.CentreAt(from).y, bottom = L::kBedLevel - 0.5f;
  const Vec3 middle = FerryLocal(road, (from + to) * 0.5f, (L::kLandingNear + L::kLandingFar) * 0.5f, (top + bottom) * 0.5f);
  const Vec3 size(to - from, top - bottom, L::kLandingFar - L::kLandingNear);
  GameObject* quay = engine.CreateGameObject(name, &site.transform());
  quay->transform().SetLocalPosition(middle);
  platform::MeshBuilder b;
  b.AddBox(Vec3(0.0f), size, kFerryQuay);
  // A yellow edge where the quay meets the water, and bollards along it.
  const float water_side = from < L::kWaterWest + 30.0f ? size.x * 0.5f : -size.x * 0.5f;
  // The west quay meets the water at its high x end, the east one at its low end; the quay's start
  // relative to kWaterWest tells them apart.
  b.AddBox(Vec3(water_side, size.y * 0.5f + 0.02f, 0.0f), Vec3(0.3f, 0.05f, size.z), kFerryQuayEdge);
  for (const float z : {-size.z * 0.5f + 1.0f, size.z * 0.5f - 1.0f}) {
    b.AddBox(Vec3(water_side - (water_side > 0.0f ? 0.5f : -0.5f), size.y * 0.5f + 0.3f, z), Vec3(0.4f, 0.6f, 0.4f), kFerryBollard);
  }
  // The name carries the tile and the quay, because the size follows from this tile's road height
  // and this quay's ends.
  FerryDraw(*quay, b.Build(game::TileName::Of(road.tileNumber()) + "/" + name), props);
  auto* solid = quay->AddComponent<platform::BoxCollider>();
  solid->SetSize(size);
  quay->AddComponent<platform::RoadSurface>();
}

// The water's sheet and the bridge that carries the road over it.
void FerryWaterAndBridge(platform::Engine& engine, GameObject& site, const TileRoad& road, const std::shared_ptr<platform::Material>& props) {
  GameObject* water = engine.CreateGameObject("Air", &site.transform());
  water->transform().SetLocalPosition(FerryLocal(road, (L::kWaterWest + L::kWaterEast) * 0.5f, 0.0f, L::kWaterLevel));
  // The sheet runs 5 past the basin at both ends, so the visible shore is where the ground from
  // FerryGround rises through it, not the sheet's edge.
  const float width = L::kWaterEast - L::kWaterWest + 10.0f;
  FerryDraw(*water, platform::MeshBuilder().AddPlane(Vec3(0.0f), platform::Vec2(width, L::kWaterReach * 2.0f), kFerryWater).Build("Tile/Air"),
       props);
  // A sheet this wide would otherwise lay its shadow over the bed and the piers below it.
  water->GetComponent<platform::MeshRenderer>()->castShadows = false;

  GameObject* bridge = engine.CreateGameObject("Jembatan", &site.transform());
  const float top = road.CentreAt(L::kWaterWest).y;
  bridge->transform().SetLocalPosition(FerryLocal(road, (L::kWaterWest + L::kWaterEast) * 0.5f, 0.0f, top));
  platform::MeshBuilder b;
  const float span = L::kWaterEast - L::kWaterWest + 8.0f;
  // The slab's top is 0.1 below the road height, which keeps it from flickering through the road
  // surface.
  b.AddBox(Vec3(0.0f, -0.75f, 0.0f), Vec3(span, 1.3f, TileRoad::kKerbHalfWidth * 2.0f + 0.6f), kFerryBridge);
  for (const float x : {-35.0f, 0.0f, 35.0f}) {
    // Each pier is as high as the road stands above the bed but set 0.7 lower, so its head is
    // hidden in the slab and its foot is buried in the bed.
    b.AddBox(Vec3(x, (L::kBedLevel - top) * 0.5f - 0.7f, 0.0f), Vec3(1.6f, top - L::kBedLevel, 7.0f), kFerryBridge);
  }
  FerryDraw(*bridge, b.Build("Tile/Jembatan"), props);
}

}  // namespace

// The one switch for the crossing: the ground, the clearance tests and the builder below each ask
// it first, so they agree on which tile has water.
bool TileHasFerry(int tileNumber) { return tileNumber == 1; }

// Works in two steps whose order matters: low ground is first raised to the banks, then the basin
// is cut into the result. The other way round, the banks would fill the basin again. It takes
// world coordinates, and ground outside the crossing comes back unchanged.
float FerryGround(const TileRoad& road, float worldX, float worldZ, float ground) {
  if (!TileHasFerry(road.tileNumber())) return ground;
  const float x = worldX - road.startX();
  if (x < L::kWestLandingFrom || x > L::kEastLandingTo) return ground;
  const float d = std::abs(road.SignedOffset(worldX, worldZ));
  // The banks stay above the water, whatever the hills do there.
  const float bank = road.CentreAt(x).y - TileTerrain::kRoadBed;
  // The weight of the banks: zero at the outer ends of the landings, so no step is left at the
  // early return above, full 15 further in, and fading out over 30 across the road's direction.
  const float dry = FerrySmooth(L::kWestLandingFrom, L::kWestLandingFrom + 15.0f, x) * (1.0f - FerrySmooth(L::kEastLandingTo - 15.0f, L::kEastLandingTo, x)) *
                    (1.0f - FerrySmooth(L::kWaterReach - 5.0f, L::kWaterReach + 25.0f, d));
  // Ground already above the bank keeps its height; lower ground rises by the weight. With the
  // bank at 3 and a weight of 0.5, ground at 1 becomes 2 and ground at 5 stays 5.
  const float banked = ground + (std::max(ground, bank) - ground) * dry;
  // The weight of the basin. Across the road it is back to zero at kWaterReach - 5, just where the
  // banks begin to fade, so the basin's far sides stand on fully raised ground.
  const float wet = FerrySmooth(L::kWaterWest, L::kWaterWest + 30.0f, x) * (1.0f - FerrySmooth(L::kWaterEast - 30.0f, L::kWaterEast, x)) *
                    (1.0f - FerrySmooth(L::kWaterReach - 35.0f, L::kWaterReach - 5.0f, d));
  return banked + (L::kBedLevel - banked) * wet;
}

// Covers the quays and the reshaped banks too, not just the water: the 25 matches the reach of
// FerryGround, and margin widens the area on each side. Note the mixed frames, a tile-local x with
// a world z.
bool NearFerryWater(const TileRoad& road, float localX, float worldZ, float margin) {
  if (!TileHasFerry(road.tileNumber())) return false;
  const float d = std::abs(road.SignedOffset(localX + road.startX(), worldZ));
  return localX > L::kWestLandingFrom - margin && localX < L::kEastLandingTo + margin && d < L::kWaterReach + 25.0f + margin;
}

bool FerryLandingAt(const TileRoad& road, float localX, int side) {
  // The quays lie on the left of the road alone, so the negative side is free. The two are tested
  // apart, 5 wider at each end, which leaves the stretch of water between them unclaimed.
  if (!TileHasFerry(road.tileNumber()) || side < 0) return false;
  return (localX > L::kWestLandingFrom - 5.0f && localX < L::kWestLandingTo + 5.0f) ||
         (localX > L::kEastLandingFrom - 5.0f && localX < L::kEastLandingTo + 5.0f);
}

// Returns the boat, or null on a tile without a ferry, so the caller has to check. The site keeps
// the root's origin, which is why tile-local positions serve directly for the objects under it.
GameObject* BuildTileFerry(platform::Engine& engine, GameObject& root, const TileRoad& road,
                           const std::shared_ptr<platform::Material>& props) {
  if (!TileHasFerry(road.tileNumber())) return nullptr;
  GameObject* site = engine.CreateGameObject("Penyeberangan", &root.transform());
  FerryWaterAndBridge(engine, *site, road, props);
  FerryLanding(engine, *site, road, "Dermaga Barat", L::kWestLandingFrom, L::kWestLandingTo, props);
  FerryLanding(engine, *site, road, "Dermaga Timur", L::kEastLandingFrom, L::kEastLandingTo, props);

  // A sign at the west landing for eastbound drivers.
  GameObject* sign = engine.CreateGameObject("RambuKapal", &site->transform());
  sign->transform().SetLocalPosition(FerryLocal(road, L::kWestLandingFrom + 4.0f, L::kLandingFar - 2.0f, road.CentreAt(L::kWestLandingFrom).y));
  // The sign's z points east, so an eastbound driver looks at its low z face.
  sign->transform().SetLocalRotation(platform::math::LookRotation(Vec3(1.0f, 0.0f, 0.0f)));
  FerryDraw(*sign,
       platform::MeshBuilder()
           .AddBox(Vec3(0.0f, 1.6f, 0.2f), Vec3(0.25f, 3.2f, 0.25f), kFerryBridge)
           .AddBox(Vec3(0.0f, 3.6f, 0.2f), Vec3(3.6f, 1.4f, 0.2f), Color(0.10f, 0.30f, 0.62f, 1.0f))
           .Build("Tile/RambuKapal"),
       props);
  GameObject* label = engine.CreateGameObject("Teks", &sign->transform());
  // The panel's near face is at z = 0.1, so the letters stand 0.05 in front of it and are not
  // buried.
  label->transform().SetLocalPosition(Vec3(0.0f, 3.65f, 0.05f));
  auto* text = label->AddComponent<platform::TextMesh>();
  text->text = "FERRY";
  text->characterSize = 0.9f;
  text->color = Color(1.0f, 1.0f, 1.0f, 1.0f);

  // The path across, in the tile's frame: away from the west berth, mid-stream, the east berth.
  GameObject* path_object = engine.CreateGameObject("Jalur Kapal", &site->transform());
  auto* path = path_object->AddComponent<platform::WaypointsHolder>();
  // One height serves the whole path, so the boat crosses level. It matches both quays only while
  // the road has the same height at the two landings and the west berth.
  const float deck_y = road.CentreAt(L::kWestBerth).y;
  // The order is the order of the voyage, and the first point is also where the boat is placed
  // below. The names fall 6 past the west berth, halfway between the berths, and at the east
  // berth.
  path->waypoints = {{FerryLocal(road, L::kWestBerth, L::kLaneLeft, deck_y), "", ""},
                     {FerryLocal(road, L::kWestBerth + 6.0f, L::kLaneLeft, deck_y), "TutupPintu", ""},
                     {FerryLocal(road, (L::kWestBerth + L::kEastBerth) * 0.5f, L::kLaneLeft, deck_y), "ferryHorn", ""},
                     {FerryLocal(road, L::kEastBerth, L::kLaneLeft, deck_y), "BukaPintu", ""}};

  GameObject* boat = engine.CreateGameObject("Kapal", &site->transform());
  boat->transform().SetLocalPosition(path->waypoints.front().position);
  // The boat's forward z follows the road eastwards, which puts the rear ramp towards the west
  // quay and the front ramp towards the east one.
  boat->transform().SetLocalRotation(platform::math::LookRotation(road.DirectionAt(L::kWestBerth)));
  FerryDraw(*boat, FerryBoatMesh(engine), props);
  // The deck, level with the quays, and the bulwarks that keep a vehicle on it.
  auto* deck = boat->AddComponent<platform::BoxCollider>();
  // The box reaches from -2.4 up to 0, so vehicles stand exactly on the drawn deck.
  deck->SetCenter(Vec3(0.0f, -1.2f, 0.0f));
  deck->SetSize(Vec3(L::kDeckWidth, 2.4f, L::kDeckLength));
  for (const float side : {-1.0f, 1.0f}) {
    auto* bulwark = boat->AddComponent<platform::BoxCollider>();
    // Same place and size as the bulwarks drawn in FerryBoatMesh; change both together, or
    // vehicles stop at something other than what is seen.
    bulwark->SetCenter(Vec3(side * (L::kDeckWidth * 0.5f - 0.1f), 0.45f, 0.0f));
    bulwark->SetSize(Vec3(0.2f, 0.9f, L::kDeckLength));
  }
  boat->AddComponent<platform::RoadSurface>();

  // Child 0: the zone over the middle of the deck; standing in it shows the ferry button.
  GameObject* zone = engine.CreateGameObject("Zona Kapal", &boat->transform());
  zone->SetTag(std::string(game::kTagKapal));
  zone->SetLayer(platform::kZoneLayer);
  auto* box = zone->AddComponent<platform::BoxCollider>();
  box->SetSize(Vec3(6.0f, 4.0f, 2.0f));
  // Half the box's height, so the zone rises from the deck to 4 above it.
  box->SetCenter(Vec3(0.0f, 2.0f, 0.0f));
  // Without this the zone would be a solid block in the middle of the deck.
  box->SetIsTrigger(true);

  // Index 0 is the rear ramp and 1 the front one; the references given to KapalWalk below rely on
  // this order.
  platform::Animator* ramps[2] = {};
  for (int i = 0; i < 2; ++i) {
    const float way = i == 0 ? -1.0f : 1.0f;
    GameObject* ramp = engine.CreateGameObject(i == 0 ? "PintuBelakang" : "PintuDepan", &boat->transform());
    // The ramp's origin is its hinge, so it sits on the deck's end at deck height.
    ramp->transform().SetLocalPosition(Vec3(0.0f, 0.0f, way * L::kDeckLength * 0.5f));
    FerryDraw(*ramp, FerryRampMesh(engine, way), props);
    ramps[i] = ramp->AddComponent<platform::Animator>();
    // At the west berth the rear ramp is the one at the quay, so it begins with the lowering state
    // and the front ramp with the raised one.
    ramps[i]->SetController(FerryRampController(engine, way, i == 0 ? "Buka" : "Tutup"));
  }

  auto* sound = boat->AddComponent<platform::AudioSource>();
  sound->clip = FerryEngineClip(engine);
  sound->loop = true;
  sound->volume = 0.7f;
  sound->spatialBlend = 1.0f;

  auto* mover = boat->AddComponent<platform::WaypointMover>();
  mover->waypointsHolder = path;
  mover->movementSpeed = L::kSpeed;
  mover->rotationSpeed = 20.0f;
  mover->reachDistance = 0.05f;
  // The boat has to lie at the berth until the crossing begins; an enabled mover would be free to
  // set off along the path at once.
  mover->SetEnabled(false);

  auto* walk = boat->AddComponent<game::KapalWalk>();
  // The same source that holds the looping engine clip is handed over here, with the horn as a
  // separate clip.
  walk->audioSource = sound;
  walk->hornClip = FerryHornClip(engine);
  walk->animPintuBelakang = ramps[0];
  walk->animPintuDepan = ramps[1];
  return boat;
}

}  // namespace content
