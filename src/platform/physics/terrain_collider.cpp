/*
 * Keeps a grid of heights and lends it to a Bullet height field, which reads the samples in place.
 * SetHeights replaces the whole grid, fixes the height range and announces a new shape. Later
 * edits go through SetHeightAt, within that range, and HeightsChanged then tells the world about
 * the batch. SampleHeight answers from the same grid without asking Bullet.
 */
#include "platform/physics/terrain_collider.hpp"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/transform.hpp"
#include "platform/physics/finite_check.hpp"
#include "platform/physics/physics_world.hpp"

namespace platform {

void TerrainCollider::SetHeights(int columns, int rows, std::vector<float> heights, const Vec2& cell,
                                 float depthReserve) {
  // Widening before the product keeps a large grid from overflowing int.
  bool valid = columns >= 2 && rows >= 2 && heights.size() == static_cast<std::size_t>(columns) * rows &&
               std::isfinite(cell.x) && std::isfinite(cell.y) && cell.x > 0.0f && cell.y > 0.0f &&
               std::isfinite(depthReserve);
  for (float h : heights) valid = valid && std::isfinite(h);
  if (!valid) {
    Log::Warning("Terrain collider '{}' got a bad height grid ({} x {}, {} heights); it stays empty", name(), columns,
                 rows, heights.size());
    columns_ = rows_ = 0;
    heights_.clear();
    ShapeChanged();
    return;
  }
  columns_ = columns;
  rows_ = rows;
  cell_ = cell;
  heights_ = std::move(heights);
  const auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
  // Samples from 10 to 15 with a reserve of 2 give the range 8 to 15; a level grid without reserve
  // still gets 0.01 of height.
  min_height_ = *lo - std::max(0.0f, depthReserve);
  max_height_ = std::max(*hi, min_height_ + 0.01f);
  ShapeChanged();
}

float TerrainCollider::HeightAt(int x, int z) const {
  if (x < 0 || z < 0 || x >= columns_ || z >= rows_) return 0.0f;
  return heights_[static_cast<std::size_t>(z) * columns_ + x];
}

void TerrainCollider::SetHeightAt(int x, int z, float height) {
  if (x < 0 || z < 0 || x >= columns_ || z >= rows_ || !std::isfinite(height)) return;
  heights_[static_cast<std::size_t>(z) * columns_ + x] = std::clamp(height, min_height_, max_height_);
}

void TerrainCollider::HeightsChanged() {
  // Bullet reads the samples in place; its cached contacts are refreshed every step.
  if (PhysicsWorld* world = physicsWorld()) world->TerrainChanged(*this);
}

float TerrainCollider::SampleHeight(const Vec3& worldPoint) const {
  if (columns_ < 2) return 0.0f;
  const Vec3 local = transform().InverseTransformPoint(worldPoint);
  const float fx = local.x / cell_.x;
  const float fz = local.z / cell_.y;
  if (fx < 0.0f || fz < 0.0f || fx > columns_ - 1 || fz > rows_ - 1) return 0.0f;
  // On the far edge the last whole cell is used: with 5 columns, fx = 4 gives x0 = 3 and tx = 1,
  // so x0 + 1 stays inside the grid.
  const int x0 = std::min(static_cast<int>(fx), columns_ - 2);
  const int z0 = std::min(static_cast<int>(fz), rows_ - 2);
  const float tx = fx - x0;
  const float tz = fz - z0;
  const float a = HeightAt(x0, z0) + (HeightAt(x0 + 1, z0) - HeightAt(x0, z0)) * tx;
  const float b = HeightAt(x0, z0 + 1) + (HeightAt(x0 + 1, z0 + 1) - HeightAt(x0, z0 + 1)) * tx;
  const float h = a + (b - a) * tz;
  return transform().TransformPoint(Vec3(local.x, h, local.z)).y;
}

std::unique_ptr<btCollisionShape> TerrainCollider::MakeShape(const Vec3& scale) const {
  if (columns_ < 2 || heights_.empty()) return nullptr;
  // Axis 1 makes y the up axis. The shape points at heights_ rather than copying it, so the vector
  // must not be reallocated while the shape is in use.
  auto shape = std::make_unique<btHeightfieldTerrainShape>(columns_, rows_, heights_.data(), min_height_, max_height_,
                                                           1, false);
  shape->setLocalScaling(btVector3(cell_.x * scale.x, scale.y, cell_.y * scale.z));
  return shape;
}

// Shifts the centred Bullet grid so that sample (0, 0) falls on the object's origin: 5 columns of
// 2 m put the centre at x = 4.
Vec3 TerrainCollider::shapeCenter() const {
  // Bullet centres the grid on its middle and on (min + max) / 2 of its height range.
  return Vec3((columns_ - 1) * cell_.x * 0.5f, (min_height_ + max_height_) * 0.5f, (rows_ - 1) * cell_.y * 0.5f);
}

}  // namespace platform
