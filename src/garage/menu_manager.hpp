#pragma once

#include "platform/engine/behaviour.hpp"

namespace game {

/// The menu scene's controller. For now it only keeps the money in step with
/// the profile every frame, which is what the first launch relies on.
class MenuManager : public platform::Behaviour {
 public:
  void Update() override;
};

}  // namespace game
