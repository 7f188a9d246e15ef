#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace game {

/// Keeps the cloud layer over the player's vehicle (the object tagged "Player"). The vehicle is
/// made after the layer, so it is looked up when first needed and again whenever it is gone.
class CloudScript : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> target;

  void Update() override;
};

}  // namespace game
