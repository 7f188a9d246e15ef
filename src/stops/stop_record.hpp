#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class Collider;
}

namespace game {

/// What a zone detector last recorded of the stop it stood in: the stop object, its zone
/// marker and the stop's child 1 (the passenger group or the cargo item).
struct StopRecord {
  platform::Ref<platform::GameObject> Parent;
  platform::Ref<platform::GameObject> Tanda;
  platform::Ref<platform::GameObject> Barang;
};

/// The record of the stop whose zone marker is `zone`: its parent, the marker and the parent's
/// child 1. Nothing (with one error line per marker) when the marker has no parent or the
/// parent no child 1: a stop built wrong is not used.
std::optional<StopRecord> RecordStop(platform::Collider& zone, std::string_view kind);

}  // namespace game
