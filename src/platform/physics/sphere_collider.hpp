#pragma once

#include "platform/physics/collider.hpp"

namespace platform {

/// A sphere collider of `radius` around `center` (scaled by the largest scale axis).
class SphereCollider final : public Collider {
 public:
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);
  float radius() const { return radius_; }
  /// Sets the radius; negative or non-finite values are refused with a warning.
  void SetRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
  Vec3 shapeCenter() const override { return center_; }

 private:
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace platform
