#pragma once

#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

namespace game {

/// On the player's bus: notices when the bus stands in a passenger stop's zone (a trigger
/// tagged "Penumpang") and records that stop and its waiting passengers.
class PenumpangManager : public platform::Behaviour {
 public:
  template <typename T>
  using Ref = platform::Ref<T>;

  /// Where boarded passengers are attached (set in the vehicle).
  Ref<platform::GameObject> pickupPoint;
  Ref<platform::GameObject> Parent;
  Ref<platform::GameObject> Tanda;
  /// The passenger group (child 1 of the stop).
  Ref<platform::GameObject> Barang;
  /// Inside a passenger zone.
  bool Penumpang = false;
  /// The passengers of the group, in child order (rebuilt on every physics step in the zone).
  std::vector<Ref<platform::GameObject>> daftarPenumpang;

  /// A recorded zone that is gone (its tile unloaded) leaves no flag behind.
  void FixedUpdate() override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
};

}  // namespace game
