#include "platform/ui/image.hpp"

#include "platform/engine/game_object.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/ui/draw_list_builder.hpp"

namespace platform::ui {
namespace {

// Where the ray from the rectangle's centre at `angle` leaves it. Angles (radians, y up) are
// measured as if the rectangle were square, so each eighth of a turn ends on a corner or an
// edge's middle, whatever the rectangle's shape.
Vec2 BoundaryPoint(const Rect& r, float angle) {
  const Vec2 d(std::cos(angle), std::sin(angle));
  const float t = 1.0f / std::max(std::fabs(d.x), std::fabs(d.y));
  return r.center() + d * t * (r.size() * 0.5f);
}

float StartAngle(FillOrigin origin) {
  constexpr float pi = std::numbers::pi_v<float>;
  switch (origin) {
    case FillOrigin::kRight: return 0.0f;
    case FillOrigin::kTop: return pi * 0.5f;
    case FillOrigin::kLeft: return pi;
    case FillOrigin::kBottom: break;
  }
  return -pi * 0.5f;
}

}  // namespace

void Image::SetFillAmount(float amount) { fill_amount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::Build(DrawListBuilder& out, const RectTransform& rt, float alpha, float /*canvasScale*/) {
  const Color c = FinalColor(alpha);
  const DrawTexture texture = sprite.empty() ? DrawTexture::kNone : DrawTexture::kSprite;
  const Rect full = rt.rect();
  const Vec2 size = full.size();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  // uv of a point of the rectangle, through the sprite's uv part (v grows downwards).
  const auto uvAt = [&](Vec2 p) {
    const float fx = (p.x - full.min.x) / size.x;
    const float fy = 1.0f - (p.y - full.min.y) / size.y;
    return Vec2(spriteUv.x + (spriteUv.z - spriteUv.x) * fx, spriteUv.y + (spriteUv.w - spriteUv.y) * fy);
  };
  const auto rectWithUv = [&](const Rect& r) {
    const Vec2 a = uvAt(Vec2(r.min.x, r.max.y));
    const Vec2 b = uvAt(Vec2(r.max.x, r.min.y));
    out.AddRect(rt.toCanvas(), r, Vec4(a.x, a.y, b.x, b.y), c, texture, sprite);
  };

  const float amount = fill_amount_;
  switch (fillMethod) {
    case FillMethod::kNone:
      rectWithUv(full);
      return;
    case FillMethod::kHorizontal: {
      if (amount <= 0.0f) return;
      Rect r = full;
      if (fillOrigin == FillOrigin::kRight) r.min.x = full.max.x - size.x * amount;
      else r.max.x = full.min.x + size.x * amount;
      rectWithUv(r);
      return;
    }
    case FillMethod::kVertical: {
      if (amount <= 0.0f) return;
      Rect r = full;
      if (fillOrigin == FillOrigin::kTop) r.min.y = full.max.y - size.y * amount;
      else r.max.y = full.min.y + size.y * amount;
      rectWithUv(r);
      return;
    }
    case FillMethod::kRadial360: {
      if (amount <= 0.0f) return;
      if (amount >= 1.0f) {
        rectWithUv(full);
        return;
      }
      constexpr float pi = std::numbers::pi_v<float>;
      const float start = StartAngle(fillOrigin);
      const float sweep = amount * 2.0f * pi * (fillClockwise ? -1.0f : 1.0f);
      // Fan from the centre; each corner inside the sweep becomes a vertex, so edges stay straight.
      std::vector<float> angles{start};
      const float corners[4] = {pi * 0.25f, pi * 0.75f, -pi * 0.75f, -pi * 0.25f};
      std::vector<float> inside;
      for (float corner : corners) {
        // Distance of the corner from the start, in the sweep's direction, 0..2pi.
        float d = fillClockwise ? start - corner : corner - start;
        d = std::fmod(std::fmod(d, 2.0f * pi) + 2.0f * pi, 2.0f * pi);
        if (d > 0.0f && d < std::fabs(sweep)) inside.push_back(d);
      }
      std::sort(inside.begin(), inside.end());
      for (float d : inside) angles.push_back(fillClockwise ? start - d : start + d);
      angles.push_back(start + sweep);
      std::vector<LocalVertex> triangles;
      const Vec2 centre = full.center();
      for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vec2 a = BoundaryPoint(full, angles[i]);
        const Vec2 b = BoundaryPoint(full, angles[i + 1]);
        triangles.push_back({centre, uvAt(centre), c});
        triangles.push_back({a, uvAt(a), c});
        triangles.push_back({b, uvAt(b), c});
      }
      out.AddTriangles(rt.toCanvas(), triangles, texture, sprite);
      return;
    }
  }
}

}  // namespace platform::ui
