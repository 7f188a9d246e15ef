#include "content/tiles/tile_ambient.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/ambient/ambient_props.hpp"
#include "platform/math/random.hpp"

namespace content {
namespace {

using platform::Vec3;

// Stretches of tile-local x where the fields are free of other features.
struct Stretch {
  float from, to;
};
constexpr Stretch kFields[] = {{40.0f, 240.0f}, {460.0f, 590.0f}, {790.0f, 845.0f}, {1155.0f, 1215.0f}, {1405.0f, 1445.0f}};
// The city's kerb-side strip, between the junctions.
constexpr Stretch kCityStrips[] = {{860.0f, 918.0f}, {962.0f, 1038.0f}, {1082.0f, 1140.0f}};

}  // namespace

void BuildTileAmbient(platform::Engine& engine, platform::GameObject& root, const TileRoad& road,
                      const std::function<float(float, float)>& groundAt) {
  platform::GameObject* group = engine.CreateGameObject("Ambient", &root.transform());
  platform::Transform& parent = group->transform();
  const Vec3 origin = root.transform().position();
  platform::Random random(0xA3B1u + static_cast<std::uint64_t>(road.tileNumber()) * 7919u);
  std::uint64_t seed = static_cast<std::uint64_t>(road.tileNumber()) * 1000u;

  // A tile-local point `offset` to the left of the centre line at x, on the ground.
  auto at = [&](float x, float offset) {
    const Vec3 centre = road.CentreAt(x);
    const Vec3 world = centre + road.LeftAt(x) * offset;
    // Close to the road (the city's verges) the made-up ground lies a little under the road,
    // above the land it was laid on.
    float y = groundAt(world.x, world.z);
    if (std::abs(offset) < 16.0f) y = std::max(y, centre.y - 0.3f);
    return Vec3(world.x, y, world.z) - origin;
  };
  // Facing the road from that side, give or take.
  auto facing = [&](float offset, float spread) { return (offset > 0.0f ? 180.0f : 0.0f) + random.Range(-spread, spread); };
  auto side = [&] { return random.Value() < 0.5f ? -1.0f : 1.0f; };
  auto in = [&](const Stretch& s) { return random.Range(s.from, s.to); };

  // Grazers in the fields, and the farmyard ones nearest the city.
  for (int i = 0; i < 4; ++i) {
    const float offset = side() * random.Range(20.0f, 45.0f);
    BuildCow(engine, parent, at(in(kFields[i % 2]), offset), random.Range(0.0f, 360.0f), ++seed);
  }
  for (int i = 0; i < 3; ++i) {
    const float offset = (i % 2 ? 1.0f : -1.0f) * random.Range(16.0f, 24.0f);
    BuildCow(engine, parent, at(in(kFields[2 + i % 2]), offset), random.Range(0.0f, 360.0f), ++seed);
  }
  for (int i = 0; i < 3; ++i) {
    const float offset = side() * random.Range(16.0f, 30.0f);
    BuildGoat(engine, parent, at(in(kFields[2 + i % 2]), offset), random.Range(0.0f, 360.0f), ++seed);
  }
  for (int i = 0; i < 6; ++i) {
    const float offset = side() * random.Range(13.0f, 22.0f);
    BuildChicken(engine, parent, at(in(kFields[2 + i % 3]), offset), random.Range(0.0f, 360.0f), ++seed);
  }
  // Chickens and a goat about the houses of the city, by the kerb.
  for (int i = 0; i < 4; ++i) {
    const float offset = (i % 2 ? 1.0f : -1.0f) * random.Range(12.0f, 13.5f);
    const float x = in(kCityStrips[1]);
    if (i == 3) BuildGoat(engine, parent, at(x, offset), random.Range(0.0f, 360.0f), ++seed);
    else BuildChicken(engine, parent, at(x, offset), random.Range(0.0f, 360.0f), ++seed);
  }
  // A cow grazing its way up and down a field.
  {
    const float offset = side() * 32.0f;
    BuildWalkingCow(engine, parent, {at(70.0f, offset), at(110.0f, offset * 1.15f), at(150.0f, offset), at(190.0f, offset * 0.9f)}, ++seed);
  }
  // Cyclists on the verge, each its own way along a field stretch and back.
  for (const float offset : {13.0f, -13.0f}) {
    const Stretch& s = kFields[1];
    BuildCyclist(engine, parent, {at(s.from, offset), at((s.from + s.to) * 0.5f, offset), at(s.to, offset)}, ++seed);
  }
  // People along the city's kerb strips, two at the edge of the fields.
  for (int i = 0; i < 8; ++i) {
    const float offset = side() * random.Range(12.0f, 13.0f);
    BuildPerson(engine, parent, at(in(kCityStrips[i % 3]), offset), facing(offset, 40.0f), ++seed);
  }
  for (const float offset : {14.0f, -15.0f}) BuildPerson(engine, parent, at(in(kFields[3]), offset), facing(offset, 60.0f), ++seed);
  // Flags at both ends of the city.
  for (const float x : {866.0f, 1134.0f}) {
    for (const float offset : {12.5f, -12.5f}) BuildFlag(engine, parent, at(x, offset), 90.0f, ++seed);
  }
  // Picture boards facing the road.
  BuildPicture(engine, parent, at(200.0f, 17.0f), facing(17.0f, 0.0f) + 180.0f, ++seed);
  BuildPicture(engine, parent, at(1425.0f, -17.0f), facing(-17.0f, 0.0f) + 180.0f, ++seed);
}

}  // namespace content
