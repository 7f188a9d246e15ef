#pragma once

#include "platform/engine/component.hpp"

namespace game {

/// Marks a teleport child of a tile data object; it has no behaviour at run time.
class TeleportPoint : public platform::Component {};

}  // namespace game
