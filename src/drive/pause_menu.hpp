#pragma once

#include <string>

#include "platform/engine/app_event.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/confirm_panel.hpp"
#include "platform/ui/pause_hold.hpp"

namespace game {

class GameManager;

/// The pause of a drive: opening it pauses the engine (no physics, routines or game time; the
/// sounds that played hold) and shows the pause panel with Resume, Settings (the control mode,
/// graphics level and traffic density of the menu, applied at once) and Back to menu, which
/// asks first. The game never stays paused once the panel is gone.
class PauseMenu : public platform::Behaviour {
 public:
  template <typename T>
  using Ref = platform::Ref<T>;

  Ref<GameManager> gameManager;
  /// The panel with Resume, Settings and Back to menu.
  Ref<platform::GameObject> PanelPause;
  /// The settings groups, opened from the pause panel.
  Ref<platform::GameObject> PanelSettings;
  Ref<platform::ui::ConfirmPanel> confirmPanel;

  /// Pauses the drive and shows the pause panel (not while a tile loads or after Back to menu).
  void Open();
  /// Hides every pause panel and lets the drive go on.
  void Resume();
  /// The settings groups in place of the pause panel.
  void OpenSettings();
  /// Back from the settings to the pause panel.
  void CloseSettings();
  /// Asks, then leaves the drive for the menu.
  void BackToMenu();
  /// Stores one setting of the menu ("Setir", "Graphic" or "Traffic") and applies it to the drive.
  void Choose(const std::string& key, const std::string& value);
  /// Whether the drive is paused by this menu.
  bool isOpen() const { return open_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Leave();
  /// Pauses and shows the panel; false when it was open already or cannot open now.
  bool OpenPanel();
  void OnAppEvent(platform::AppEvent event);

  bool open_ = false;
  bool leaving_ = false;
  int app_listener_ = 0;
  /// Counted with the holds of the drive's warnings and questions: the game resumes when the last goes.
  platform::ui::PauseHold pause_;
};

}  // namespace game
