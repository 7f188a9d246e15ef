/*
 * Records the passenger stop the bus stands in and lists its passengers. Stay events refresh the
 * record through RecordStop; leaving clears only the flag, so the last stop's references and list
 * remain.
 */
#include "stops/penumpang_manager.hpp"

#include "platform/engine/transform.hpp"
#include "platform/physics/collider.hpp"
#include "stops/stop_record.hpp"
#include "stops/stop_tags.hpp"

namespace game {

void PenumpangManager::FixedUpdate() {
  if (Penumpang && !Tanda) Penumpang = false;
}

void PenumpangManager::OnTriggerStay(platform::Collider& other) {
  if (!other.CompareTag(kTagPenumpang)) return;
  const std::optional<StopRecord> stop = RecordStop(other, "passenger");
  if (!stop) return;
  Penumpang = true;
  Parent = stop->Parent;
  Tanda = stop->Tanda;
  Barang = stop->Barang;
  // Rebuilt from the group's current children, so passengers who left the group drop out.
  daftarPenumpang.clear();
  const platform::Transform& group = Barang->transform();
  for (std::size_t i = 0; i < group.childCount(); ++i) daftarPenumpang.emplace_back(&group.GetChild(i)->gameObject());
}

void PenumpangManager::OnTriggerExit(platform::Collider& other) {
  if (other.CompareTag(kTagPenumpang)) Penumpang = false;
}

}  // namespace game
