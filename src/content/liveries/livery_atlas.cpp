#include "content/liveries/livery_atlas.hpp"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

using platform::Vec2;
using platform::Vec3;

float Unit(float value, float from, float to) {
  return to > from ? std::clamp((value - from) / (to - from), 0.0f, 1.0f) : 0.0f;
}

// A face's rectangle in the atlas: the lower left corner and the size.
struct Region {
  Vec2 origin;
  Vec2 size;
};

Region RegionOf(LiveryFace face) {
  switch (face) {
    case LiveryFace::Left: return {{0.0f, 0.5f}, {0.5f, 0.5f}};
    case LiveryFace::Right: return {{0.5f, 0.5f}, {0.5f, 0.5f}};
    case LiveryFace::Front: return {{0.0f, 0.0f}, {0.25f, 0.5f}};
    case LiveryFace::Rear: return {{0.25f, 0.0f}, {0.25f, 0.5f}};
    case LiveryFace::Roof: break;
  }
  return {{0.5f, 0.0f}, {0.5f, 0.5f}};
}

Vec2 At(LiveryFace face, float across, float up) {
  const Region r = RegionOf(face);
  return r.origin + Vec2(across, up) * r.size;
}

}  // namespace

Vec2 LiveryUV(const VehicleFrame& f, const Vec3& p, const Vec3& n) {
  const Vec3 a = glm::abs(n);
  const float up = Unit(p.y, f.bottom, f.top);
  const float from_front = Unit(f.front - p.z, 0.0f, f.front - f.rear);
  const float from_left_side = Unit(p.x, -f.halfWidth, f.halfWidth);
  if (a.y >= a.x && a.y >= a.z) return At(LiveryFace::Roof, from_front, from_left_side);
  // A viewer beside the left side has the front at the left hand, one beside the right side
  // the rear; one in front has the right side at the left hand, one behind the left side.
  if (a.x >= a.z) {
    return n.x < 0.0f ? At(LiveryFace::Left, from_front, up) : At(LiveryFace::Right, 1.0f - from_front, up);
  }
  return n.z > 0.0f ? At(LiveryFace::Front, 1.0f - from_left_side, up) : At(LiveryFace::Rear, from_left_side, up);
}

Vec2 LiveryGlassUV() { return Vec2(kLiveryGlassU + kLiveryGlassSize * 0.5f, kLiveryGlassSize * 0.5f); }

LiveryPlace LiveryPlaceAt(float u, float v) {
  for (LiveryFace face : {LiveryFace::Left, LiveryFace::Right, LiveryFace::Front, LiveryFace::Rear, LiveryFace::Roof}) {
    const Region r = RegionOf(face);
    if (u < r.origin.x || u > r.origin.x + r.size.x || v < r.origin.y || v > r.origin.y + r.size.y) continue;
    return LiveryPlace{face, (u - r.origin.x) / r.size.x, (v - r.origin.y) / r.size.y};
  }
  return LiveryPlace{LiveryFace::Roof, 0.0f, 0.0f};
}

bool InLiveryGlass(float u, float v) {
  return u >= kLiveryGlassU && u <= kLiveryGlassU + kLiveryGlassSize && v >= 0.0f && v <= kLiveryGlassSize;
}

}  // namespace content
