#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace game {

/// On the player's vehicle: notices the fuel stations, trigger zones tagged "POM".
class FuelManager : public platform::Behaviour {
 public:
  /// The station zone last stood in.
  platform::Ref<platform::GameObject> Tanda;
  /// The vehicle stands in a station.
  bool FuelPump = false;

  /// The tag of a fuel station's zone.
  static constexpr const char* kStationTag = "POM";

  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
};

}  // namespace game
