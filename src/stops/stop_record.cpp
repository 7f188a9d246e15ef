/*
 * Turns a zone marker into a record of its stop for the passenger and cargo detectors, or rejects
 * a stop without the expected children.
 */
#include "stops/stop_record.hpp"

#include <optional>

#include "platform/engine/transform.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"

namespace game {

std::optional<StopRecord> RecordStop(platform::Collider& zone, std::string_view kind) {
  platform::GameObject& marker = zone.gameObject();
  platform::Transform* parent = marker.transform().parent();
  // Child 1 is the second child, so two are needed; the marker itself may be one of them.
  if (!parent || parent->childCount() < 2) {
    // Said once: the marker loses its tag, so no detector looks at it again.
    platform::Log::Error("The {} zone '{}' needs a stop object as its parent with the {} as its child 1; the zone is ignored",
                         kind, marker.name(), kind == "passenger" ? "passenger group" : "load");
    marker.SetTag("");
    return std::nullopt;
  }
  StopRecord record;
  record.Parent = &parent->gameObject();
  record.Tanda = &marker;
  record.Barang = &parent->GetChild(1)->gameObject();
  return record;
}

}  // namespace game
