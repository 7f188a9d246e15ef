/*
 * Tracks whether the vehicle is in a ferry zone: each stay event refreshes the flag and
 * references, while leaving clears only the flag.
 */
#include "stops/kapal_manager.hpp"

#include "platform/engine/transform.hpp"
#include "platform/physics/collider.hpp"
#include "stops/stop_tags.hpp"

namespace game {

void KapalManager::FixedUpdate() {
  // Covers a marker destroyed while the vehicle is still inside.
  if (KapalMaju && !Tanda) KapalMaju = false;
}

void KapalManager::OnTriggerStay(platform::Collider& other) {
  if (!other.CompareTag(kTagKapal)) return;
  platform::Transform* ferry = other.transform().parent();
  if (!ferry) return;
  KapalMaju = true;
  Parent = &ferry->gameObject();
  Tanda = &other.gameObject();
  Barang = Parent;
}

void KapalManager::OnTriggerExit(platform::Collider& other) {
  if (other.CompareTag(kTagKapal)) KapalMaju = false;
}

}  // namespace game
