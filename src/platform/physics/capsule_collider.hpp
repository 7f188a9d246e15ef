#pragma once

#include "platform/physics/collider.hpp"

namespace platform {

/// A capsule collider: total `height` (caps included) along one of the object's axes.
class CapsuleCollider final : public Collider {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);
  float radius() const { return radius_; }
  float height() const { return height_; }
  Axis direction() const { return direction_; }
  /// Sets radius, height and axis; negative or non-finite sizes are refused with a warning.
  void SetShape(float radius, float height, Axis direction = Axis::Y);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
  Vec3 shapeCenter() const override { return center_; }

 private:
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

}  // namespace platform
