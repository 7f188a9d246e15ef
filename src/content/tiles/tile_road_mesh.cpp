#include "content/tiles/tile_road_mesh.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "content/tiles/tile_ferry.hpp"
#include "content/tiles/tile_junctions.hpp"
#include "content/tiles/tile_railway.hpp"
#include "content/tiles/tile_road_paint.hpp"

namespace content {
namespace {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

constexpr float kKerbHeight = TileRoadEdge::kKerbHeight;
constexpr float kRailOffset = 5.9f;

const Color kKerbRed(0.70f, 0.20f, 0.16f, 1.0f);
const Color kRail(0.74f, 0.76f, 0.79f, 1.0f);
const Color kPost(0.45f, 0.46f, 0.48f, 1.0f);

struct Station {
  Vec3 centre;  // tile-local
  Vec3 left;
  float x;
};

Station StationAt(const TileRoad& road, float localX) {
  Vec3 centre = road.CentreAt(localX);
  centre.x -= road.startX();
  return {centre, road.LeftAt(localX), localX};
}

Vec3 At(const Station& s, float offset, float lift) { return s.centre + s.left * offset + Vec3(0.0f, lift, 0.0f); }

// A strip between two stations from `inner` to `outer` (offsets) at a lift, facing up.
void Strip(TileMeshWriter& writer, const Station& a, const Station& b, float inner, float outer, float lift, const Color& color,
           float uvAcross = 1.0f) {
  writer.Quad(At(a, inner, lift), At(b, inner, lift), At(b, outer, lift), At(a, outer, lift), Vec3(0, 1, 0), color,
              Vec2(kRoadStation / 4.0f, uvAcross));
}

// A vertical face between two stations at an offset, from `low` to `high`, facing `facing`.
void Wall(TileMeshWriter& writer, const Station& a, const Station& b, float offset, float low, float high, const Vec3& facing,
          const Color& color) {
  writer.Quad(At(a, offset, low), At(b, offset, low), At(b, offset, high), At(a, offset, high), facing, color);
}

// A face between two stations rising from (`low`, offset `from`) to (`high`, offset `to`).
void Slope(TileMeshWriter& writer, const Station& a, const Station& b, float from, float low, float to, float high,
           const Color& color) {
  // The face's normal: up, leaning away from the side it rises towards.
  const Vec3 towards = a.left * (to > from ? 1.0f : -1.0f);
  const Vec3 normal = glm::normalize(Vec3(0.0f, std::abs(to - from), 0.0f) - towards * (high - low));
  writer.Quad(At(a, from, low), At(b, from, low), At(b, to, high), At(a, to, high), normal, color);
}

// The kerb of one side with its bevelled inner face, and the shoulder beyond it.
void Kerb(TileMeshWriter& look, TileMeshWriter& solid, TileMeshWriter& shoulder, const Station& a, const Station& b,
          int side, const Color& color) {
  const float s = static_cast<float>(side);
  const float inner = s * TileRoad::kHalfWidth, top = s * TileRoadEdge::kKerbTopStart;
  const float outer = s * TileRoad::kKerbHalfWidth, end = s * TileRoadEdge::kShoulderEnd;
  const float drop = -TileRoadEdge::kShoulderDrop;
  for (TileMeshWriter* writer : {&look, &solid}) {
    Slope(*writer, a, b, inner, 0.0f, top, kKerbHeight, color);
    Strip(*writer, a, b, top, outer, kKerbHeight, color);
  }
  Slope(look, a, b, end, drop, outer, kKerbHeight, kRoadVerge);
  Slope(shoulder, a, b, end, drop, outer, kKerbHeight, kRoadVerge);
}

}  // namespace

float TileRoadEdge::HeightAt(float offset) {
  const float d = std::abs(offset);
  if (d <= TileRoad::kHalfWidth) return 0.0f;
  if (d <= kKerbTopStart) return kKerbHeight * (d - TileRoad::kHalfWidth) / (kKerbTopStart - TileRoad::kHalfWidth);
  if (d <= TileRoad::kKerbHalfWidth) return kKerbHeight;
  const float t = std::min(1.0f, (d - TileRoad::kKerbHalfWidth) / (kShoulderEnd - TileRoad::kKerbHalfWidth));
  return kKerbHeight + (-kShoulderDrop - kKerbHeight) * t;
}

TileRoadPiece BuildRoadPiece(const TileRoad& road, float fromX, float toX, const std::string& name) {
  TileMeshWriter look, solid, shoulder;
  const int first = static_cast<int>(std::lround(fromX / kRoadStation));
  const int last = static_cast<int>(std::lround(toX / kRoadStation));
  for (int i = first; i < last; ++i) {
    const Station a = StationAt(road, static_cast<float>(i) * kRoadStation);
    const Station b = StationAt(road, static_cast<float>(i + 1) * kRoadStation);
    const float hw = TileRoad::kHalfWidth;
    Strip(look, a, b, -hw, hw, 0.0f, kRoadAsphalt, 2.0f);
    Strip(solid, a, b, -hw, hw, 0.0f, kRoadAsphalt);
    // Solid edge lines, and a dashed line between the lanes (one station in three painted).
    for (const float side : {-1.0f, 1.0f}) {
      if (!SideRoadMouthAt(a.x, static_cast<int>(side))) Strip(look, a, b, side * 4.05f, side * 4.2f, kRoadMarkLift, kRoadPaint);
    }
    if (((i % 3) + 3) % 3 == 0) Strip(look, a, b, -0.08f, 0.08f, kRoadMarkLift, kRoadPaint);
    // Kerbs painted red and white through the city, plain concrete elsewhere.
    const bool city = a.x >= TileRoad::kCityStart && a.x < TileRoad::kCityEnd;
    const Color kerb = city && (((i % 2) + 2) % 2 == 0) ? kKerbRed : kRoadKerb;
    // Where a side road meets the road its kerb and shoulder make way for the side road's mouth.
    for (const int side : {-1, 1}) {
      if (!SideRoadMouthAt(a.x, side)) Kerb(look, solid, shoulder, a, b, side, kerb);
    }
  }
  TileRoadPiece piece;
  piece.mesh = look.Build(name);
  piece.colliderVertices = solid.Positions();
  piece.colliderIndices = solid.indices();
  piece.shoulderVertices = shoulder.Positions();
  piece.shoulderIndices = shoulder.indices();
  return piece;
}

bool RailAt(const TileRoad& road, const TileTerrain& terrain, float localX, int side) {
  const Vec3 centre = road.CentreAt(localX);
  const Vec3 left = road.LeftAt(localX);
  const float s = static_cast<float>(side);
  const Vec3 near = centre + left * (s * 30.0f);
  const Vec3 far = centre + left * (s * 45.0f);
  return terrain.GroundAt(near.x, near.z) < centre.y - 2.0f || terrain.GroundAt(far.x, far.z) < centre.y - 5.0f;
}

TileRailPiece BuildRailPiece(const TileRoad& road, const TileTerrain& terrain, float fromX, float toX, const std::string& name) {
  TileMeshWriter look, solid;
  const int first = static_cast<int>(std::lround(fromX / kRailStation));
  const int last = static_cast<int>(std::lround(toX / kRailStation));
  for (const int side : {-1, 1}) {
    const float s = static_cast<float>(side);
    for (int i = first; i < last; ++i) {
      // A station gets a rail when the land falls away there or within two stations of it, so
      // rails run on a little past each drop.
      bool on = false;
      for (int k = -2; k <= 3 && !on; ++k) on = RailAt(road, terrain, static_cast<float>(i + k) * kRailStation, side);
      // None across a level crossing: the train runs there.
      if (!on || NearRailway(road, static_cast<float>(i) * kRailStation, 0.0f, 15.0f)) continue;
      // None where the way to a ferry landing leaves the road.
      if (FerryLandingAt(road, static_cast<float>(i) * kRailStation, side)) continue;
      const Station a = StationAt(road, static_cast<float>(i) * kRailStation);
      const Station b = StationAt(road, static_cast<float>(i + 1) * kRailStation);
      const float offset = s * kRailOffset;
      Wall(look, a, b, offset, 0.5f, 0.85f, -a.left * s, kRail);
      Wall(look, a, b, offset + s * 0.05f, 0.5f, 0.85f, a.left * s, kRail * 0.8f);
      Strip(look, a, b, offset, offset + s * 0.05f, 0.85f, kRail);
      const Vec3 foot = At(a, offset + s * 0.12f, -0.4f);
      const float yaw = std::atan2(a.left.z, -a.left.x) * 57.2957795f;
      look.Box(foot + Vec3(0.0f, 0.65f, 0.0f), Vec3(0.15f, 1.3f, 0.15f), yaw, kPost);
      Wall(solid, a, b, offset, -0.2f, 1.1f, -a.left * s, kRail);
    }
  }
  TileRailPiece piece;
  if (!look.empty()) piece.mesh = look.Build(name);
  piece.colliderVertices = solid.Positions();
  piece.colliderIndices = solid.indices();
  return piece;
}

}  // namespace content
