#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/text.hpp"

namespace game {

/// The menu scene's controller, for now without the showroom, the settings and the
/// route map: it keeps the money in step with the profile every frame (what the first
/// launch relies on), shows it, and starts a drive.
class MenuManager : public platform::Behaviour {
 public:
  /// The player's money.
  platform::Ref<platform::ui::Text> Uang;

  void Update() override;
  /// Starts the drive of the stored route (the first route when none is stored yet).
  void TombolPlay();
};

}  // namespace game
