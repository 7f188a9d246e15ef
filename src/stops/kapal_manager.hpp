#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

namespace game {

/// On the player's vehicle: notices when it stands in a ferry's zone (a trigger tagged "Kapal")
/// and records the ferry.
class KapalManager : public platform::Behaviour {
 public:
  template <typename T>
  using Ref = platform::Ref<T>;

  Ref<platform::GameObject> Parent;
  Ref<platform::GameObject> Tanda;
  /// The ferry itself (the zone's parent).
  Ref<platform::GameObject> Barang;
  /// Inside a ferry zone.
  bool KapalMaju = false;

  void FixedUpdate() override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
};

}  // namespace game
