/*
 * Repaints every surviving option background from the stored string each frame, so a changed
 * setting shows without anyone notifying this component.
 */
#include "content/menu/setting_highlight.hpp"

#include "platform/prefs/player_prefs.hpp"

namespace content {

void SettingHighlight::Update() {
  std::string current = platform::PlayerPrefs::GetString(key);
  if (current.empty()) current = fallback;
  for (const auto& [value, image] : options) {
    if (platform::ui::Image* background = image.get()) background->color = value == current ? chosen : normal;
  }
}

}  // namespace content
