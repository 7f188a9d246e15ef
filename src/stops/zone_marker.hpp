#pragma once

#include "platform/engine/game_object.hpp"

namespace game {

/// How far a zone marker is sunk after its action, down its own vertical axis.
inline constexpr float kZoneSinkDepth = 10.0f;

/// Sinks a stop's zone marker 10 units down its own axes, so that the vehicle is outside its
/// trigger and the zone cannot be used again while the tile stays loaded. Nothing: no change.
void SinkZoneMarker(platform::GameObject* tanda);

}  // namespace game
