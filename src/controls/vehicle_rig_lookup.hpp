#pragma once

#include <string_view>

#include "platform/engine/game_object.hpp"
#include "platform/math/vector.hpp"

namespace game {

/// The first active object named exactly `name` in the tree of `root` (root included), depth
/// first in child order, or nullptr. The rig components look their parts up this way when they
/// are generated: a vehicle is authored alone, so its own tree is the whole scene it sees.
platform::GameObject* FindRigPart(platform::GameObject& root, std::string_view name);

/// The centre z and the length along z of the world-space box around the box collider of
/// `vehicle`; nothing when the object has no box collider.
bool ColliderSpanZ(const platform::GameObject& vehicle, float& centerZ, float& sizeZ);

/// Puts `part` (when there is one) at the world position (0, y, z).
void PlaceRigPart(platform::GameObject* part, float y, float z);

}  // namespace game
