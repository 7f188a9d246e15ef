#pragma once

#include "platform/physics/collider.hpp"

namespace platform {

/// A box collider: `size` along the object's own axes, centred at `center`.
class BoxCollider final : public Collider {
 public:
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);
  const Vec3& size() const { return size_; }
  /// Sets the box size; negative or non-finite sizes are refused with a warning.
  void SetSize(const Vec3& size);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
  Vec3 shapeCenter() const override { return center_; }

 private:
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
};

}  // namespace platform
