/*
 * Makes two kinds of tile mesh through TileMeshWriter: the rows of buildings along the level
 * middle stretch, and the trees on the land around it. The buildings draw from one random sequence
 * seeded by the tile number, so a tile gets the same city on each build, and their solid boxes go
 * back to the caller beside the mesh. The trees use no sequence: each cell of a 55-unit grid
 * hashes to its own tree or to none, so the land can be built in strips of x, in whatever order,
 * with the same trees.
 */
#include "content/tiles/tile_city.hpp"

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "content/tiles/tile_ferry.hpp"
#include "content/tiles/tile_junctions.hpp"
#include "content/tiles/tile_mesh_writer.hpp"
#include "content/tiles/tile_noise.hpp"
#include "content/tiles/tile_railway.hpp"
#include "platform/math/random.hpp"

namespace content {
namespace {

using platform::Color;
using platform::Vec3;

constexpr float kStorey = 3.2f;
const Color kWalls[] = {{0.86f, 0.80f, 0.68f, 1}, {0.78f, 0.84f, 0.86f, 1}, {0.90f, 0.88f, 0.84f, 1},
                        {0.80f, 0.62f, 0.50f, 1}, {0.70f, 0.78f, 0.66f, 1}, {0.92f, 0.78f, 0.55f, 1}};
const Color kRoofs[] = {{0.55f, 0.22f, 0.16f, 1}, {0.35f, 0.36f, 0.40f, 1}, {0.46f, 0.30f, 0.22f, 1}};
const Color kGlass(0.20f, 0.27f, 0.35f, 1.0f);
const Color kDoor(0.30f, 0.22f, 0.16f, 1.0f);

// Windows and a door on the face of a building that looks at the road: the face at the
// building's low z for `facingSign` −1, at its high z for +1.
void Facade(TileMeshWriter& writer, const Vec3& center, const Vec3& size, int facingSign) {
  // The quads stand 0.03 in front of the wall; in the same plane the two would flicker through
  // each other.
  const float face = center.z + facingSign * size.z * 0.5f + facingSign * 0.03f;
  const Vec3 normal(0.0f, 0.0f, static_cast<float>(facingSign));
  // Walls are 0.8 higher than their storeys, so cutting the fraction cannot lose a storey: four
  // storeys give 13.6 / 3.2 = 4.25, hence 4.
  const int storeys = std::max(1, static_cast<int>(size.y / kStorey));
  // A width of 10 gives three bays of 3.33, each with an opening over its middle half; on the
  // ground floor bay 3 / 2 = 1 gets the door instead of a window.
  const int bays = std::max(1, static_cast<int>(size.x / 3.0f));
  const float bay = size.x / static_cast<float>(bays);
  const float base = center.y - size.y * 0.5f;
  for (int s = 0; s < storeys; ++s) {
    const float y0 = base + s * kStorey + 1.0f, y1 = y0 + 1.3f;
    for (int b = 0; b < bays; ++b) {
      const float x0 = center.x - size.x * 0.5f + b * bay + bay * 0.25f, x1 = x0 + bay * 0.5f;
      if (s == 0 && b == bays / 2) {
        writer.Quad(Vec3(x0, base, face), Vec3(x1, base, face), Vec3(x1, base + 2.3f, face), Vec3(x0, base + 2.3f, face), normal, kDoor);
      } else {
        writer.Quad(Vec3(x0, y0, face), Vec3(x1, y0, face), Vec3(x1, y1, face), Vec3(x0, y1, face), normal, kGlass);
      }
    }
  }
}

// A low-poly tree: a four-sided trunk and a pointed crown of four faces, turned by `yaw`.
void AddTree(TileMeshWriter& writer, const Vec3& foot, float height, float yaw, const Color& leaves) {
  const Color bark(0.36f, 0.26f, 0.16f, 1.0f);
  const float c = std::cos(yaw), s = std::sin(yaw);
  auto corner = [&](float x, float z, float radius, float y) {
    return foot + Vec3((x * c - z * s) * radius, y, (x * s + z * c) * radius);
  };
  const float corners[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  const Vec3 apex = foot + Vec3(0.0f, height, 0.0f);
  for (int i = 0; i < 4; ++i) {
    const float* a = corners[i];
    const float* b = corners[(i + 1) % 4];
    // Half the sum of two neighbouring corners is a vector of length one through the middle of
    // this face: (1, 1) and (-1, 1) give (0, 1) before the turn by yaw.
    const Vec3 outward = corner(a[0] + b[0], a[1] + b[1], 0.5f, 0.0f) - foot;
    writer.Quad(corner(a[0], a[1], 0.25f, 0.0f), corner(b[0], b[1], 0.25f, 0.0f), corner(b[0], b[1], 0.25f, height * 0.35f),
                corner(a[0], a[1], 0.25f, height * 0.35f), outward, bark);
    // The crown starts at 0.25 of the height, below the trunk's top at 0.35, so no gap shows
    // between them.
    const Vec3 base_a = corner(a[0], a[1], height * 0.28f, height * 0.25f);
    const Vec3 base_b = corner(b[0], b[1], height * 0.28f, height * 0.25f);
    const Vec3 normal = glm::normalize(glm::cross(base_b - base_a, apex - base_a));
    // The cross product may point into the crown, depending on the corner order, so it is flipped
    // to agree with the outward direction.
    const Vec3 facing = glm::dot(normal, outward) >= 0.0f ? normal : -normal;
    const std::uint32_t ia = writer.Vertex(base_a, facing, platform::Vec2(0.0f), leaves);
    const std::uint32_t ib = writer.Vertex(base_b, facing, platform::Vec2(1.0f, 0.0f), leaves * 0.92f);
    const std::uint32_t ic = writer.Vertex(apex, facing, platform::Vec2(0.5f, 1.0f), leaves * 1.1f);
    writer.Triangle(ia, ib, ic, facing);
  }
}

// Where a row of buildings from `fromX` to `toX` on side `side` would stand on a side road: the
// x past that road's mouth, with a little room; nothing when it stands clear.
std::optional<float> PastSideRoad(float fromX, float toX, int side) {
  for (const TileJunction& junction : kTileJunctions) {
    if (!(side > 0 ? junction.north : junction.south)) continue;
    const float lo = junction.x - kJunctionMouth - 3.0f, hi = junction.x + kJunctionMouth + 3.0f;
    // This x lies beyond fromX and the overlap test is strict, so a row that goes on from here
    // moves forward and does not meet the same junction again.
    if (toX > lo && fromX < hi) return hi;
  }
  return std::nullopt;
}

}  // namespace

TileCity BuildTileCity(const TileRoad& road, const std::string& name) {
  platform::Random random(0xC17Au + static_cast<std::uint64_t>(road.tileNumber()) * 104729u);
  TileMeshWriter writer;
  TileCity city;
  // One ground height serves the whole city, which holds only while the road stays level between
  // its ends.
  const float groundY = road.CentreAt(TileRoad::kCityStart).y - 0.35f;
  for (const int side : {-1, 1}) {
    float x = TileRoad::kCityStart + 15.0f + random.Range(0.0f, 10.0f);
    // Buildings are at most 20 wide, so one that starts before this limit has its walls end before
    // kCityEnd.
    while (x < TileRoad::kCityEnd - 20.0f) {
      const float width = random.Range(10.0f, 20.0f);
      // No building on a side road: the row goes on past it.
      if (const std::optional<float> past = PastSideRoad(x, x + width, side)) {
        // The new start is tested again with a newly drawn width, since the building could reach
        // another junction.
        x = *past;
        continue;
      }
      const float depth = random.Range(9.0f, 15.0f);
      const int storeys = random.Range(1, 5);
      const float height = storeys * kStorey + 0.8f;
      const float setback = 14.0f + random.Range(0.0f, 4.0f);
      // The setback is measured to the front wall, hence the half depth: setback 14 and depth 10
      // put the centre 19 from the road's centre line.
      const float centreZ = road.CentreAt(x).z + side * (setback + depth * 0.5f);
      const Vec3 center(x + width * 0.5f, groundY + height * 0.5f, centreZ);
      const Vec3 size(width, height, depth);
      const TileBuildingBox roof{center + Vec3(0.0f, height * 0.5f + 0.3f, 0.0f), Vec3(width + 0.8f, 0.6f, depth + 0.8f)};
      // The index must stay inside kWalls, so the bounds change together with that array; the same
      // goes for kRoofs.
      writer.Box(center, size, 0.0f, kWalls[random.Range(0, 6)]);
      writer.Box(roof.center, roof.size, 0.0f, kRoofs[random.Range(0, 3)]);
      Facade(writer, center, size, -side);
      // The eaves are solid too, or a camera could come to stand inside them.
      city.boxes.push_back({center, size});
      city.boxes.push_back(roof);
      x += width + random.Range(4.0f, 12.0f);
    }
  }
  city.mesh = writer.Build(name);
  return city;
}

std::shared_ptr<platform::Mesh> BuildTileTrees(const TileRoad& road, float fromX, float toX,
                                               const std::function<float(float, float)>& groundAt, const std::string& name) {
  TileMeshWriter writer;
  constexpr float kSpacing = 55.0f;
  const std::uint32_t seed = 0x7EE5u;
  // Cells start at multiples of the spacing, not at fromX, so two neighbouring strips both visit
  // the cell on their border and agree on its tree.
  for (float x = std::floor(fromX / kSpacing) * kSpacing; x < toX; x += kSpacing) {
    for (float z = 440.0f; z < 1560.0f; z += kSpacing) {
      const int cx = static_cast<int>(std::floor((x + road.startX()) / kSpacing));
      const int cz = static_cast<int>(std::floor(z / kSpacing));
      const float chance = TileNoise::Hash(cx, cz, seed);
      const float grove = TileNoise::Value(x + road.startX(), z, 300.0f, seed + 7u);
      // Groves come from the slow noise: where it is 0 a cell needs a chance of at most 0.25 to
      // get a tree, where it is 1 at most 0.75.
      if (chance > 0.25f + 0.5f * grove) continue;
      const float tx = x + TileNoise::Hash(cx, cz, seed + 1u) * kSpacing;
      const float tz = z + TileNoise::Hash(cx, cz, seed + 2u) * kSpacing;
      const float offset = std::abs(road.SignedOffset(tx + road.startX(), tz));
      const bool city = tx > TileRoad::kCityStart - 60.0f && tx < TileRoad::kCityEnd + 60.0f;
      // The scattered x, not the cell's, decides which strip owns the tree; the half-open range
      // keeps a tree on the border from being made twice.
      if (offset < (city ? 90.0f : 30.0f) || tx < fromX || tx >= toX) continue;
      if (NearSideRoad(tx, road.SignedOffset(tx + road.startX(), tz), 12.0f)) continue;
      if (NearRailway(road, tx, tz, 30.0f) || NearFerryWater(road, tx, tz, 8.0f)) continue;
      const float y = groundAt(tx, tz);
      const float height = 7.0f + TileNoise::Hash(cx, cz, seed + 3u) * 7.0f;
      const Color leaves(0.16f + 0.08f * chance, 0.38f + 0.1f * grove, 0.14f, 1.0f);
      // The foot is sunk by 0.3 so that the trunk does not hang in the air on a slope.
      AddTree(writer, Vec3(tx, y - 0.3f, tz), height, chance * 1.5f, leaves);
    }
  }
  return writer.Build(name);
}

}  // namespace content
