#pragma once

#include <vector>

#include "platform/physics/collider.hpp"

namespace platform {

/// A height-field collider. Sample (x, z) lies at the object's position plus
/// (x × cell.x, height, z × cell.z), so the object's origin is the grid's first corner.
/// Heights may be lowered in place later (terrain deformation) down to `minHeight()`,
/// without rebuilding the collider.
class TerrainCollider final : public Collider {
 public:
  /// Sets a grid of `columns` (along x) × `rows` (along z) heights, row after row.
  /// `depthReserve` is how far below the lowest sample heights may later be pressed.
  /// A grid smaller than 2 × 2 or a wrong count leaves the collider empty, with a warning.
  void SetHeights(int columns, int rows, std::vector<float> heights, const Vec2& cell, float depthReserve = 2.0f);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  const Vec2& cell() const { return cell_; }
  float minHeight() const { return min_height_; }
  float maxHeight() const { return max_height_; }
  /// The height of one sample (0 outside the grid).
  float HeightAt(int x, int z) const;
  /// Changes one sample in place, clamped to minHeight..maxHeight; call HeightsChanged after a batch.
  void SetHeightAt(int x, int z, float height);
  /// Tells the physics that samples changed; contacts pick up the new surface on the next step.
  void HeightsChanged();
  /// The terrain height under a world point, interpolated across the cell; 0 off the grid.
  float SampleHeight(const Vec3& worldPoint) const;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
  Vec3 shapeCenter() const override;
  bool convex() const override { return false; }
  bool configured() const override { return columns_ >= 2; }

 private:
  int columns_ = 0;
  int rows_ = 0;
  Vec2 cell_{1.0f};
  float min_height_ = 0.0f;
  float max_height_ = 0.0f;
  std::vector<float> heights_;
};

}  // namespace platform
