#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace game {

class GameManager;

/// Sits on a tile's traffic group, whose three children are the tile's own traffic set-ups
/// (low, medium, high; each holding its spawners). Each frame it keeps switched on the tile
/// set-up whose match among the drive scene's set-ups (`TrafficLow`, `TrafficMedium`,
/// `TrafficHight`) the drive controller switched on, and the others off. The spawners thus
/// belong to their tile and go with it, while the density stays the drive's choice.
class TrafficSetupLink : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> Low;
  platform::Ref<platform::GameObject> Medium;
  platform::Ref<platform::GameObject> High;
  platform::Ref<GameManager> gameManager;

  void OnEnable() override;
  void Update() override;

 private:
  void Follow();
};

}  // namespace game
