#include "drive/app_life.hpp"

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

void WatchAppLife(platform::Engine& engine) {
  engine.AddAppEventListener([&engine](platform::AppEvent event) {
    using platform::AppEvent;
    if (event != AppEvent::FocusLost && event != AppEvent::Background && event != AppEvent::Terminating) return;
    // The system may end an app in the background without another word: what is earned is on disk now.
    platform::PlayerPrefs::Checkpoint();
    if (event == AppEvent::Terminating) {
      platform::Log::Info("The system ends the game: ending the run after this frame");
      engine.RequestQuit();
    }
  });
}

}  // namespace game
