#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/text.hpp"

namespace game {

class GameManager;

/// On the arrival panel (inactive until arrival): shows the trip's wage when first shown.
class FinishManager : public platform::Behaviour {
 public:
  platform::Ref<GameManager> gameManager;
  platform::Ref<platform::ui::Text> gaji;

  void Awake() override;
};

}  // namespace game
