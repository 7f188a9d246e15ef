/*
 * Raises the flag while a station zone reports contact; leaving lowers it but keeps `Tanda` on
 * that zone.
 */
#include "controls/fuel_manager.hpp"

#include "platform/physics/collider.hpp"

namespace game {

void FuelManager::OnTriggerStay(platform::Collider& other) {
  if (!other.CompareTag(kStationTag)) return;
  FuelPump = true;
  Tanda = &other.gameObject();
}

void FuelManager::OnTriggerExit(platform::Collider& other) {
  if (other.CompareTag(kStationTag)) FuelPump = false;
}

}  // namespace game
