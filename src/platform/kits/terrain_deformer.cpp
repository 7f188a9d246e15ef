/*
 * Presses round dents into a terrain's height samples and tints the matching texture pixels. Awake
 * records the undisturbed heights, and Deform measures its depth limit from them, so repeated
 * presses cannot dig without end. Deform writes the samples, then notifies the collider and the
 * callback, and calls Paint last; a press that lowers nothing stops before all three.
 */
#include "platform/kits/terrain_deformer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/render/texture.hpp"

namespace platform {

void TerrainDeformer::Awake() {
  terrain_ = GetComponent<TerrainCollider>();
  if (!terrain_) return;
  original_.resize(static_cast<std::size_t>(terrain_->columns()) * terrain_->rows());
  for (int z = 0; z < terrain_->rows(); ++z) {
    for (int x = 0; x < terrain_->columns(); ++x) original_[z * terrain_->columns() + x] = terrain_->HeightAt(x, z);
  }
}

void TerrainDeformer::Deform(const Vec3& worldPoint, float width, float intensity, bool updateTexture) {
  if (!terrain_) terrain_ = GetComponent<TerrainCollider>();
  if (!terrain_ || terrain_->columns() < 2) return;
  if (!std::isfinite(worldPoint.x) || !std::isfinite(worldPoint.y) || !std::isfinite(worldPoint.z) ||
      !std::isfinite(width) || !std::isfinite(intensity) || width <= 0.0f || intensity <= 0.0f) {
    return;
  }
  // A sample count that differs from the recorded one means there is no usable record yet, so the
  // current heights become the reference.
  if (original_.size() != static_cast<std::size_t>(terrain_->columns()) * terrain_->rows()) Awake();
  const Vec3 local = transform().InverseTransformPoint(worldPoint);
  const Vec2 cell = terrain_->cell();
  const float radius = width * 0.5f;
  // The press's bounding square in grid samples, rounded outwards and cut to the grid; cell.y is
  // the spacing along z. A press wholly beside the grid leaves an empty range and returns below.
  const int x0 = std::max(0, static_cast<int>(std::floor((local.x - radius) / cell.x)));
  const int z0 = std::max(0, static_cast<int>(std::floor((local.z - radius) / cell.y)));
  const int x1 = std::min(terrain_->columns() - 1, static_cast<int>(std::ceil((local.x + radius) / cell.x)));
  const int z1 = std::min(terrain_->rows() - 1, static_cast<int>(std::ceil((local.z + radius) / cell.y)));
  if (x0 > x1 || z0 > z1) return;
  const float depth = depthPerIntensity * intensity;
  bool changed = false;
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const float dx = x * cell.x - local.x;
      const float dz = z * cell.y - local.z;
      // Squared distance as a fraction of the squared radius, which spares a square root: 0 at the
      // centre, 1 at the rim.
      const float d2 = (dx * dx + dz * dz) / (radius * radius);
      if (d2 >= 1.0f) continue;
      const float falloff = 1.0f - d2;
      const float floor = original_[z * terrain_->columns() + x] - maxDepth;
      const float now = terrain_->HeightAt(x, z);
      // With the default 0.02 and intensity 5 the depth is 0.1 m: the centre sinks by 0.1, a
      // sample at half the radius by 0.075. The comparison below keeps ground that already lies
      // under the floor from being raised.
      const float lowered = std::max(floor, now - depth * falloff);
      if (lowered < now) {
        terrain_->SetHeightAt(x, z, lowered);
        changed = true;
      }
    }
  }
  if (!changed) return;
  // Called once after the whole batch, not per sample.
  terrain_->HeightsChanged();
  if (onHeightsChanged) onHeightsChanged(x0, z0, x1, z1);
  if (updateTexture && groundTexture && !groundTexture->isRenderTarget() && !groundTexture->image().empty()) {
    const float span_x = (terrain_->columns() - 1) * cell.x;
    const float span_z = (terrain_->rows() - 1) * cell.y;
    // Paint strength is the press depth relative to maxDepth, so 0.1 m of 0.3 m blends a third of
    // the rut colour at the centre.
    Paint((local.x - radius) / span_x, (local.z - radius) / span_z, (local.x + radius) / span_x,
          (local.z + radius) / span_z, local, radius, std::clamp(depth / std::max(maxDepth, 1e-3f), 0.0f, 1.0f));
  }
}

// Blends the rut colour into the texture's pixels under the press (u along x, v along z).
void TerrainDeformer::Paint(float u0, float v0, float u1, float v1, const Vec3& local, float radius, float strength) {
  // Works on a copy, which is handed back whole at the end.
  Image image = groundTexture->image();
  const int w = image.width;
  const int h = image.height;
  const int px0 = std::clamp(static_cast<int>(u0 * w), 0, w - 1);
  const int px1 = std::clamp(static_cast<int>(u1 * w), 0, w - 1);
  const int py0 = std::clamp(static_cast<int>(v0 * h), 0, h - 1);
  const int py1 = std::clamp(static_cast<int>(v1 * h), 0, h - 1);
  const float span_x = (terrain_->columns() - 1) * terrain_->cell().x;
  const float span_z = (terrain_->rows() - 1) * terrain_->cell().y;
  for (int py = py0; py <= py1; ++py) {
    for (int px = px0; px <= px1; ++px) {
      // Offset in metres from the press to the pixel's centre, hence the half pixel; the same
      // falloff as for the heights then applies.
      const float wx = (px + 0.5f) / w * span_x - local.x;
      const float wz = (py + 0.5f) / h * span_z - local.z;
      const float d2 = (wx * wx + wz * wz) / (radius * radius);
      if (d2 >= 1.0f) continue;
      const float a = strength * (1.0f - d2);
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(py) * w + px) * 4];
      // Moves red, green and blue towards the rut colour and leaves alpha alone: 200 with a target
      // of 76.5 and a = 0.5 becomes 138.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::lround(p[c] + (rutColor[c] * 255.0f - p[c]) * a));
    }
  }
  groundTexture->SetImage(std::move(image));
}

}  // namespace platform
