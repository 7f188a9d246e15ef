/*
 * Pauses and resumes a drive through one hold on the engine, with open_ recording whether this
 * menu has it. The pause button and the app events both go through OpenPanel; Resume, Leave and
 * OnDisable give the hold back. Once leaving_ is set nothing here clears it, so the menu cannot
 * open again on the way out.
 */
#include "drive/pause_menu.hpp"

#include "controls/game_input.hpp"
#include "controls/snd_player.hpp"
#include "drive/game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

namespace {

void Show(const platform::Ref<platform::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

void PauseMenu::Open() {
  if (OpenPanel()) SndPlayer::playClick();
}

bool PauseMenu::OpenPanel() {
  GameManager* gm = gameManager.get();
  if (open_ || leaving_ || !gm) return false;
  if (gm->CanvasLoading && gm->CanvasLoading->activeInHierarchy()) return false;  // a tile is loading
  open_ = true;
  pause_.Take(engine());
  Show(PanelSettings, false);
  Show(PanelPause, true);
  return true;
}

void PauseMenu::OnEnable() {
  // The callback checks a Ref at each event instead of relying on a bare this pointer.
  const platform::Ref<PauseMenu> self = this;
  app_listener_ = engine().AddAppEventListener([self](platform::AppEvent event) {
    if (PauseMenu* menu = self.get()) menu->OnAppEvent(event);
  });
}

void PauseMenu::OnAppEvent(platform::AppEvent event) {
  // One switch away may send both events; the second finds open_ set in OpenPanel, so the hold is
  // taken and logged once.
  if (event != platform::AppEvent::FocusLost && event != platform::AppEvent::Background) return;
  if (OpenPanel()) platform::Log::Info("The drive is paused while the game is away ({})", platform::AppEventName(event));
}

void PauseMenu::Resume() {
  if (!open_) return;
  open_ = false;
  Show(PanelSettings, false);
  Show(PanelPause, false);
  if (confirmPanel) confirmPanel->Cancel();
  pause_.Release();
  SndPlayer::playClick();
}

void PauseMenu::OpenSettings() {
  Show(PanelPause, false);
  Show(PanelSettings, true);
  SndPlayer::playClick();
}

void PauseMenu::CloseSettings() {
  Show(PanelSettings, false);
  Show(PanelPause, true);
  SndPlayer::playClick();
}

void PauseMenu::BackToMenu() {
  SndPlayer::playClick();
  const Ref<PauseMenu> self = this;
  if (platform::ui::ConfirmPanel* ask = confirmPanel.get()) {
    ask->Ask("Leave the drive for the menu?", "Back to menu", [self] {
      if (self) self->Leave();
    });
  }
}

void PauseMenu::Leave() {
  GameManager* gm = gameManager.get();
  // Checked again because the answer comes some time after the question, when the drive may
  // already have been resumed or the menu disabled.
  if (!open_ || !gm) return;
  // The hold goes before the controller is called, since routines and game time stand still under
  // it.
  Resume();
  leaving_ = true;
  // The vehicle rolls to a stop under the fade rather than driving on.
  GameInput::ZeroAll();
  gm->KembaliKemenu();
}

void PauseMenu::Choose(const std::string& key, const std::string& value) {
  GameManager* gm = gameManager.get();
  SndPlayer::playClick();
  if (!gm) return;
  // The Pilih calls below take no argument, so the value is stored before they run.
  platform::PlayerPrefs::SetString(key, value);
  if (key == "Setir") {
    gm->PilihKemudi();
  } else if (key == "Graphic") {
    gm->PilihGraphic();
  } else if (key == "Traffic") {
    // One set-up at a time: the old density goes before the new one comes on.
    for (platform::GameObject* setup : {gm->TrafficLow.get(), gm->TrafficMedium.get(), gm->TrafficHight.get()}) {
      if (setup) setup->SetActive(false);
    }
    gm->PilihTraffic();
  } else {
    platform::Log::Warning("The pause menu has no setting {}; it was stored but not applied", key);
  }
}

void PauseMenu::OnDisable() {
  // Zero stands for no listener, so a repeated OnDisable does not remove one twice.
  if (app_listener_) engine().RemoveAppEventListener(app_listener_);
  app_listener_ = 0;
  // Leaving the scene (or losing the panel) never leaves the game paused.
  pause_.Release();
  open_ = false;
}

}  // namespace game
