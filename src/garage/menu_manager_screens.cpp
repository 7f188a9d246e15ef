// The menu's screens, settings, outside pages and the loading of the next scene.
#include "controls/snd_player.hpp"
#include "drive/outside_links.hpp"
#include "garage/menu_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

using platform::PlayerPrefs;

namespace {

constexpr int kOff = 0;
constexpr int kOn = 1;
// Leaves an object as it is, neither shown nor hidden.
constexpr int kKeep = -1;

void Switch(const platform::Ref<platform::GameObject>& object, int state) {
  if (state != kKeep && object) object->SetActive(state == kOn);
}

// Stores the choice and clicks; nothing is applied to the running game here.
void StoreSetting(const char* key, const std::string& value) {
  PlayerPrefs::SetString(key, value);
  SndPlayer::playClick();
}

void OpenPage(const std::string& url, const platform::Ref<platform::GameObject>& warning) {
  OutsideLinks::Open(url, warning.get());
  SndPlayer::playClick();
}

}  // namespace

// Sets seven screens in one call, with the states given by position. Callers pass a state for each
// one, so opening a screen also closes the others unless kKeep is given. A new screen needs a
// parameter here and a value in every caller.
void MenuManager::ShowScreens(int control, int graphic, int traffic, int garage, int custom, int map, int loading) {
  Switch(PanelControl, control);
  Switch(PanelGraphic, graphic);
  Switch(PanelTraffic, traffic);
  Switch(CanvasGarage, garage);
  Switch(CanvasCustom, custom);
  Switch(CanvasMap, map);
  Switch(CanvasLoading, loading);
}

void MenuManager::TombolGarage() {
  // Back from the customisation screen a preview comes off.
  ManagemenLivery();
  // Also closes the kit shop's window, which ShowScreens does not handle.
  ManagemenKit();
  ShowScreens(kOff, kOff, kOff, kOn, kOff, kOff, kKeep);
  SndPlayer::playClick();
}

void MenuManager::TombolControl() {
  ShowScreens(kOn, kOff, kOff, kOff, kOff, kOff, kKeep);
  SndPlayer::playClick();
}

void MenuManager::TombolGraphic() {
  ShowScreens(kOff, kOn, kOff, kOff, kOff, kOff, kKeep);
  SndPlayer::playClick();
}

void MenuManager::TombolTraffic() {
  ShowScreens(kOff, kOff, kOn, kOff, kOff, kOff, kKeep);
  SndPlayer::playClick();
}

void MenuManager::TombolCustom() {
  ShowScreens(kOff, kOff, kOff, kOff, kOn, kOff, kKeep);
  SndPlayer::playClick();
}

void MenuManager::TombolMap() {
  ShowScreens(kOff, kOff, kOff, kOff, kOff, kOn, kKeep);
  SndPlayer::playClick();
}

// Shows the loading screen but loads nothing itself; TombolPlay and GantiScenePlay start LoadScene
// after it.
void MenuManager::TombolLoading() {
  // An advert that is not ready yet is skipped, so loading never waits for one.
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
  ShowScreens(kOff, kOff, kOff, kKeep, kKeep, kOff, kOn);
  SndPlayer::playClick();
}

// Progress is reset only from the confirm panel's answer; without a panel the button just clicks.
// The answer comes through a callback, so the menu is checked again before use.
void MenuManager::TombolHapus() {
  SndPlayer::playClick();
  const Ref<MenuManager> self = this;
  if (platform::ui::ConfirmPanel* ask = confirmPanel.get()) ask->Ask("Reset all progress?", "Reset", [self] {
    if (self) self->Hapus();
  });
}

void MenuManager::TombolKeluar() {
  SndPlayer::playClick();
  const Ref<MenuManager> self = this;
  if (platform::ui::ConfirmPanel* ask = confirmPanel.get()) ask->Ask("Quit the game?", "Quit", [self] {
    if (self) self->engine().RequestQuit();
  });
}

// The three steering choices share the key "Setir", so the last one pressed replaces the others.
void MenuManager::KontrolTombol() { StoreSetting("Setir", "Tombol"); }
void MenuManager::KontrolTilt() { StoreSetting("Setir", "Tilt"); }
void MenuManager::KontrolSetir() { StoreSetting("Setir", "Setir"); }
void MenuManager::PilihGraphic(const std::string& Kualitas) { StoreSetting("Graphic", Kualitas); }
void MenuManager::TrafficLow() { StoreSetting("Traffic", "Low"); }
void MenuManager::TrafficMedium() { StoreSetting("Traffic", "Medium"); }
void MenuManager::TrafficHigh() { StoreSetting("Traffic", "High"); }

void MenuManager::TombolInstagram() { OpenPage(OutsideLinks::Current().photos, WarningBrowser); }
void MenuManager::TombolYoutube() { OpenPage(OutsideLinks::Current().videos, WarningBrowser); }
void MenuManager::TombolWebsite() { OpenPage(OutsideLinks::Current().website, WarningBrowser); }
void MenuManager::TombolMore() { OpenPage(OutsideLinks::Current().moreGames, WarningBrowser); }
void MenuManager::TombolRate() { OpenPage(OutsideLinks::Current().RatePage(), WarningBrowser); }

void MenuManager::TombolPlay() {
  // The drive is made with the materials as they are when its load begins.
  ManagemenLivery();
  ManagemenKit();
  TombolLoading();
  StartRoutine(LoadScene("Play"));
}

// Changes scene without the loading screen or the progress bar, and does not keep the load in
// async.
void MenuManager::GantiScene(const std::string& sceneName) { engine().scenes().LoadAsync(sceneName); }

// The parameter is a scene name and hides the member sapi, which PasangLivery fills with a texture
// path.
void MenuManager::GantiScenePlay(const std::string& sapi) {
  TombolLoading();
  StartRoutine(LoadScene(sapi));
}

// The name is taken by value because a routine can outlive the call that made it; a reference to
// the temporary made from "Play" could dangle.
platform::Routine MenuManager::LoadScene(std::string sceneName) {
  async = engine().scenes().LoadAsync(sceneName);
  // Looks once a frame and gives way in between, so the screen can redraw. The bar is not touched
  // again after the load is done.
  while (!async->isDone()) {
    if (loadingBar) loadingBar->SetFillAmount(async->progress());
    co_await platform::NextFrame{};
  }
}

// Makes the fade image opaque and then lets it clear, losing speed times the frame time each
// frame: at speed 0.5 it takes about two seconds. The speed must be above zero, or the loop does
// not end.
platform::Routine MenuManager::ScreenFadeOut(float speed) {
  if (!screenFade) co_return;
  platform::Color color = screenFade->color;
  // An image still partly visible counts as a fade under way, so a second call does not restart
  // it.
  if (color.a > 0.0f) co_return;
  color.a = 1.0f;
  while (color.a > 0.0f) {
    color.a -= speed * engine().time().deltaTime;
    screenFade->color = color;
    co_await platform::NextFrame{};
    // The image may have gone during the wait, so it is checked before the next write.
    if (!screenFade) co_return;
  }
}

}  // namespace game
