/*
 * Moves a marker relative to where it stands, so a repeated call sinks it further.
 */
#include "stops/zone_marker.hpp"

#include "platform/engine/transform.hpp"

namespace game {

void SinkZoneMarker(platform::GameObject* tanda) {
  if (!tanda) return;
  tanda->transform().Translate(platform::Vec3(0.0f, -kZoneSinkDepth, 0.0f), platform::Space::Self);
}

}  // namespace game
