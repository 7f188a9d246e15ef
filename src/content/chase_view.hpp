#pragma once

#include "drive/game_manager.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace content {

/// Keeps its camera behind and above the player's vehicle (until the driving camera comes).
class ChaseView : public platform::Behaviour {
 public:
  platform::Ref<game::GameManager> gameManager;
  float distance = 16.0f;
  float height = 6.0f;

  void LateUpdate() override;
};

}  // namespace content
