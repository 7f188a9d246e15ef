#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace game {

class GameManager;

/// Switches on the junction signal set laid out for the drive's lane side when it starts:
/// `PerempatanKanan` when traffic keeps right, `PerempatanKiri` otherwise, and switches the
/// other one off. Without a drive controller it keeps left and says so in the log.
class TrafficLightManager : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> PerempatanKiri;
  platform::Ref<platform::GameObject> PerempatanKanan;
  platform::Ref<GameManager> gameManager;

  void Start() override;
};

}  // namespace game
