/*
 * Keeps each object's local pose as the source of truth and works out its world pose on demand.
 * Setters write the local values and call Invalidate, which marks the whole subtree dirty; the
 * next read of a world value goes through Refresh, which brings the parents up to date first.
 * World-space setters convert their input into the parent's space before storing it. SetParent
 * keeps the parent_ and children_ links in step, and any new code that changes a local value or a
 * link must also end in Invalidate.
 */
#include "platform/engine/transform.hpp"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.hpp"
#include "platform/log/log.hpp"
#include "platform/math/matrix.hpp"
#include "platform/math/quaternion.hpp"

namespace platform {
namespace {

// One counter serves all transforms, so no two changes share a stamp and a later change has a
// higher one.
std::uint64_t NextStamp() {
  static std::uint64_t stamp = 0;
  return ++stamp;
}

// A zero divisor gives 0 instead of infinity, so a world scale of 2 under a parent scale of 0
// becomes a local scale of 0.
Vec3 SafeDivide(const Vec3& a, const Vec3& b) {
  auto div = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
  return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

}  // namespace

void Transform::Invalidate() {
  // Every descendant's world pose depends on this one.
  dirty_ = true;
  change_stamp_ = NextStamp();
  // The walk goes on through children that are already dirty, because they need a new stamp too;
  // its cost grows with the size of the subtree.
  for (Transform* child : children_) child->Invalidate();
}

void Transform::Refresh() const {
  // A clean transform has clean ancestors, since Invalidate marks all descendants, so this one
  // flag is enough to trust the cache.
  if (!dirty_) return;
  const Mat4 local = math::TRS(local_position_, local_rotation_, local_scale_);
  if (parent_) {
    // This call refreshes the parent, which is why the next line may read the parent's
    // world_rotation_ directly; the two must stay in this order.
    world_matrix_ = parent_->localToWorldMatrix() * local;
    world_rotation_ = glm::normalize(parent_->world_rotation_ * local_rotation_);
  } else {
    world_matrix_ = local;
    world_rotation_ = local_rotation_;
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(const Vec3& position) {
  local_position_ = position;
  Invalidate();
}

void Transform::SetLocalRotation(const Quat& rotation) {
  local_rotation_ = glm::normalize(rotation);
  Invalidate();
}

void Transform::SetLocalScale(const Vec3& scale) {
  local_scale_ = scale;
  Invalidate();
}

Vec3 Transform::localEulerAngles() const { return math::EulerAngles(local_rotation_); }
void Transform::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

// The fourth column of the matrix holds the translation.
Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

// A parent at the origin, unturned and unscaled (a holder of parked copies, say) leaves world
// and local poses the same: no matrix to invert.
bool Transform::IsIdentity() const { return localToWorldMatrix() == Mat4(1.0f); }

void Transform::SetPosition(const Vec3& position) {
  // With an unturned, unscaled parent at (10, 0, 0), the world position (12, 0, 0) is stored as
  // (2, 0, 0).
  local_position_ = parent_ && !parent_->IsIdentity() ? Vec3(parent_->worldToLocalMatrix() * Vec4(position, 1.0f)) : position;
  Invalidate();
}

Quat Transform::rotation() const {
  Refresh();
  return world_rotation_;
}

void Transform::SetRotation(const Quat& rotation) {
  // World rotation is parent times local, so the parent's inverse goes on the left: under a parent
  // turned 90 degrees about y, a world turn of 120 about y is stored as 30.
  local_rotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
  Invalidate();
}

Vec3 Transform::eulerAngles() const { return math::EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }

// Setting both together walks the subtree once, where separate calls to SetPosition and
// SetRotation would invalidate it twice.
void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
  if (parent_ && !parent_->IsIdentity()) {
    local_position_ = Vec3(parent_->worldToLocalMatrix() * Vec4(position, 1.0f));
    local_rotation_ = glm::normalize(glm::inverse(parent_->rotation()) * rotation);
  } else {
    local_position_ = position;
    local_rotation_ = glm::normalize(rotation);
  }
  Invalidate();
}

Vec3 Transform::lossyScale() const {
  // Multiplies scales component by component up the chain and ignores rotation, so under a turned
  // parent with uneven scale it only approximates the real stretch.
  return parent_ ? parent_->lossyScale() * local_scale_ : local_scale_;
}

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }

const Mat4& Transform::localToWorldMatrix() const {
  Refresh();
  return world_matrix_;
}

// Inverted anew on each call, so keep the result when converting many points. It needs an
// invertible matrix, which rules out a zero scale anywhere in the chain.
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// Points take position, rotation and scale, directions rotation only, and vectors rotation and
// scale. For an unturned transform at (5, 0, 0) with scale 2, the input (1, 0, 0) gives 7, 1 and 2
// along x.
Vec3 Transform::TransformPoint(const Vec3& point) const { return Vec3(localToWorldMatrix() * Vec4(point, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& point) const {
  return Vec3(worldToLocalMatrix() * Vec4(point, 1.0f));
}
Vec3 Transform::TransformDirection(const Vec3& direction) const { return rotation() * direction; }
Vec3 Transform::InverseTransformDirection(const Vec3& direction) const {
  return glm::inverse(rotation()) * direction;
}
Vec3 Transform::TransformVector(const Vec3& vector) const { return Vec3(localToWorldMatrix() * Vec4(vector, 0.0f)); }
Vec3 Transform::InverseTransformVector(const Vec3& vector) const {
  return Vec3(worldToLocalMatrix() * Vec4(vector, 0.0f));
}

void Transform::Translate(const Vec3& delta, Space space) {
  // The delta is turned as a direction, so the object's own scale does not lengthen the move.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& degrees, Space space) {
  const Quat turn = math::Euler(degrees);
  // A turn multiplied on the right is about the object's own axes; on the left, as below, it is
  // about the world's.
  if (space == Space::Self) SetLocalRotation(local_rotation_ * turn);
  else SetRotation(turn * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
  const Quat turn = math::AngleAxis(degrees, axis);
  if (space == Space::Self) SetLocalRotation(local_rotation_ * turn);
  else SetRotation(turn * rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat turn = math::AngleAxis(degrees, axis);
  // Turns the offset from the point, then adds the point back: 180 degrees about y around (2, 0,
  // 0) takes (3, 0, 0) to (1, 0, 0).
  SetPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 direction = target - position();
  // The squared length is compared, so a target closer than about 1e-6 units has no usable
  // direction and the rotation is left alone.
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(math::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make Invalidate and the parent walks run without end.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Log::Warning("Cannot make '{}' a child of its own descendant '{}'", name(), parent->name());
    return;
  }
  if (parent && parent->destroyed()) {
    Log::Warning("Cannot parent '{}' to a destroyed object", name());
    return;
  }
  // The world pose must be read before the links change, as afterwards it would be worked out from
  // the new parent.
  const Vec3 world_position = position();
  const Quat world_rotation = rotation();
  const Vec3 world_scale = lossyScale();

  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);

  if (worldPositionStays) {
    if (parent_) {
      local_position_ = Vec3(parent_->worldToLocalMatrix() * Vec4(world_position, 1.0f));
      local_rotation_ = glm::normalize(glm::inverse(parent_->rotation()) * world_rotation);
      // A world scale of 6 under a parent scale of 2 is stored as 3.
      local_scale_ = SafeDivide(world_scale, parent_->lossyScale());
    } else {
      local_position_ = world_position;
      local_rotation_ = world_rotation;
      local_scale_ = world_scale;
    }
  }
  // Needed even when the local values are kept, because the cached world pose still belongs to the
  // old parent. ParentChanged comes last, when links and pose agree again.
  Invalidate();
  gameObject().ParentChanged();
}

Transform* Transform::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

// Follows one name per level: "Arm/Hand" looks for a child "Arm" and then for "Hand" under it.
// Only the first live match at a level is searched, without going back to a later sibling of the
// same name. An empty path gives nullptr.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : current->children_) {
      if (!child->destroyed() && child->name() == part) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at this transform, so it counts as a child of itself; SetParent relies on this
  // kind of check to refuse cycles.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* siblings = parent_ ? &parent_->children_ : nullptr;
  // Roots have no parent list to search, so their order is kept through the game object.
  if (!siblings) return gameObject().RootIndex();
  const auto it = std::find(siblings->begin(), siblings->end(), this);
  return static_cast<int>(it - siblings->begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    gameObject().SetRootIndex(index);
    return;
  }
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  const auto size = static_cast<int>(siblings.size());
  // The index counts places after removal: moving a to 2 in [a, b, c] leaves [b, c] and gives [b,
  // c, a]. A negative or too large index means last.
  const int at = (index < 0 || index > size) ? size : index;
  siblings.insert(siblings.begin() + at, this);
}

}  // namespace platform
