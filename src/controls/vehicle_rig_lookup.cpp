/*
 * Helpers for the rig components' authoring steps, free of state: a recursive search for a named
 * part, the z extent of a box collider, and the placing of a part that may be absent.
 */
#include "controls/vehicle_rig_lookup.hpp"

#include <algorithm>
#include <limits>

#include "platform/engine/transform.hpp"
#include "platform/physics/box_collider.hpp"

namespace game {

platform::GameObject* FindRigPart(platform::GameObject& root, std::string_view name) {
  // An inactive object ends the search of its whole branch, so hidden parts and whatever hangs
  // below them are not found.
  if (!root.activeInHierarchy()) return nullptr;
  if (root.name() == name) return &root;
  for (platform::Transform* child : root.transform().children()) {
    if (platform::GameObject* found = FindRigPart(child->gameObject(), name)) return found;
  }
  return nullptr;
}

bool ColliderSpanZ(const platform::GameObject& vehicle, float& centerZ, float& sizeZ) {
  const auto* box = vehicle.GetComponent<platform::BoxCollider>();
  if (!box) return false;
  // The world box around the collider's eight corners.
  const platform::Mat4& matrix = vehicle.transform().localToWorldMatrix();
  const platform::Vec3 half = box->size() * 0.5f;
  float lo = std::numeric_limits<float>::max();
  // lowest() rather than min(), which is the smallest positive float and would give a wrong top
  // for corners at negative z.
  float hi = std::numeric_limits<float>::lowest();
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick the signs: i = 5 gives +x, -y, +z. A rotated box needs all
    // eight corners.
    const platform::Vec3 corner = box->center() + platform::Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                                                  i & 4 ? half.z : -half.z);
    const float z = (matrix * platform::Vec4(corner, 1.0f)).z;
    lo = std::min(lo, z);
    hi = std::max(hi, z);
  }
  centerZ = (lo + hi) * 0.5f;
  sizeZ = hi - lo;
  return true;
}

void PlaceRigPart(platform::GameObject* part, float y, float z) {
  if (part) part->transform().SetPosition(platform::Vec3(0.0f, y, z));
}

}  // namespace game
