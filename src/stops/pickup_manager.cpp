/*
 * Records the cargo stop the vehicle stands in, using RecordStop on each stay event. Leaving the
 * zone, or losing its marker, clears the flag but not the recorded references.
 */
#include "stops/pickup_manager.hpp"

#include "platform/physics/collider.hpp"
#include "stops/stop_record.hpp"
#include "stops/stop_tags.hpp"

namespace game {

void PickupManager::FixedUpdate() {
  if (Pickup && !Tanda) Pickup = false;
}

void PickupManager::OnTriggerStay(platform::Collider& other) {
  if (!other.CompareTag(kTagPickup)) return;
  const std::optional<StopRecord> stop = RecordStop(other, "cargo");
  if (!stop) return;
  Pickup = true;
  Parent = stop->Parent;
  Tanda = stop->Tanda;
  Barang = stop->Barang;
}

void PickupManager::OnTriggerExit(platform::Collider& other) {
  if (other.CompareTag(kTagPickup)) Pickup = false;
}

}  // namespace game
