#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

namespace game {

/// On a truck or the pickup: notices when the vehicle stands in a cargo stop's zone (a trigger
/// tagged "Pickup") and records that stop and its cargo item.
class PickupManager : public platform::Behaviour {
 public:
  template <typename T>
  using Ref = platform::Ref<T>;

  /// The cargo anchor (set in the vehicle); its child 0 is the load carried.
  Ref<platform::GameObject> pickupPoint;
  Ref<platform::GameObject> Parent;
  Ref<platform::GameObject> Tanda;
  /// The cargo item (child 1 of the stop).
  Ref<platform::GameObject> Barang;
  /// Inside a cargo zone.
  bool Pickup = false;

  void FixedUpdate() override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
};

}  // namespace game
