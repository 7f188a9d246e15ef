#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/math/vector.hpp"

namespace platform {

enum class Space { Self, World };

/// Position, rotation and scale of an object, relative to its parent, and the
/// ordered list of its children. World values are cached and recomputed when
/// this transform or an ancestor changes.
class Transform final : public Component {
 public:
  const Vec3& localPosition() const { return local_position_; }
  void SetLocalPosition(const Vec3& position);
  const Quat& localRotation() const { return local_rotation_; }
  void SetLocalRotation(const Quat& rotation);
  const Vec3& localScale() const { return local_scale_; }
  void SetLocalScale(const Vec3& scale);
  /// Local rotation as Euler angles in degrees (z, then x, then y), each in [0, 360).
  Vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);

  Vec3 position() const;
  void SetPosition(const Vec3& position);
  Quat rotation() const;
  void SetRotation(const Quat& rotation);
  Vec3 eulerAngles() const;
  void SetEulerAngles(const Vec3& degrees);
  void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
  /// World scale, ignoring any skew from rotated, non-uniformly scaled parents.
  Vec3 lossyScale() const;

  /// The object's own axes in world space.
  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& point) const;
  Vec3 InverseTransformPoint(const Vec3& point) const;
  /// Rotates a direction from local to world space (no scale).
  Vec3 TransformDirection(const Vec3& direction) const;
  Vec3 InverseTransformDirection(const Vec3& direction) const;
  /// Rotates and scales a vector from local to world space.
  Vec3 TransformVector(const Vec3& vector) const;
  Vec3 InverseTransformVector(const Vec3& vector) const;

  /// Moves by `delta`, expressed in this object's own axes (Self) or in world axes.
  void Translate(const Vec3& delta, Space space = Space::Self);
  /// Rotates by Euler angles in degrees, about the object's own axes (Self) or world axes.
  void Rotate(const Vec3& degrees, Space space = Space::Self);
  /// Rotates by `degrees` about `axis`.
  void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
  /// Rotates about a world axis through a world point, moving the position too.
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  /// Turns the forward axis towards a world point.
  void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

  Transform* parent() const { return parent_; }
  /// Moves this object under `parent` (nullptr: a root of its scene), keeping its
  /// world pose when `worldPositionStays`. Refuses a cycle.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const { return children_.size(); }
  /// The child at `index`, or nullptr when out of range.
  Transform* GetChild(std::size_t index) const;
  const std::vector<Transform*>& children() const { return children_; }
  /// A descendant by name or by a path of names ("Body/Door"), or nullptr.
  Transform* Find(std::string_view path) const;
  Transform& root();
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(-1); }

  /// A stamp that changes whenever the world pose changes (this or an ancestor moved).
  std::uint64_t changeStamp() const { return change_stamp_; }

 private:
  friend class Engine;
  friend class GameObject;
  Transform() = default;

  void Invalidate();
  void Refresh() const;
  bool IsIdentity() const;

  Vec3 local_position_{0.0f};
  Quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 local_scale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::uint64_t change_stamp_ = 0;

  mutable Mat4 world_matrix_{1.0f};
  mutable Quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool dirty_ = true;
};

}  // namespace platform
