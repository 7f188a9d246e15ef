/*
 * Fills a tile's signs once, at creation, with city names from the stored preferences. The number
 * in the scene name and its two neighbours give the keys to read, and CitiesAhead builds the
 * two-line lists for the backs of the boards.
 */
#include "drive/sign_manager.hpp"

#include "drive/city_slot.hpp"
#include "drive/tile_name.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

void SignManager::Awake() {
  const platform::Scene* scene = gameObject().scene();
  currentScene = scene ? scene->name() : std::string();
  const std::optional<int> n = TileName::Number(currentScene);
  if (!n) {
    platform::Log::Error("SignManager '{}' is not in a tile scene ('{}')", name(), currentScene);
    return;
  }
  currentSceneID = *n;
  beforeSceneID = *n - 1;
  nextSceneID = *n + 1;
  using platform::PlayerPrefs;
  if (textCurrent) textCurrent->text = PlayerPrefs::GetString(CitySlot::DisplayNameKey(currentSceneID));
  if (textNext) textNext->text = PlayerPrefs::GetString(CitySlot::DisplayNameKey(nextSceneID));
  if (textBefore) textBefore->text = PlayerPrefs::GetString(CitySlot::DisplayNameKey(beforeSceneID));
  if (textNextCities) textNextCities->text = CitiesAhead(currentSceneID, 1);
  if (textBeforeCities) textBeforeCities->text = CitiesAhead(currentSceneID, -1);
}

std::string SignManager::CitiesAhead(int n, int step) {
  constexpr int kShown = 2;
  std::string lines;
  for (int k = 1; k <= kShown; ++k) {
    const int slot = n + step * k;
    // Once one slot is past the end, so are those after it: from tile 7 with step 1, slot 8 is
    // listed and slot 9 stops the loop.
    if (slot < 1 || slot > 8) break;
    const std::string name = platform::PlayerPrefs::GetString(CitySlot::DisplayNameKey(slot));
    // An unnamed slot still uses up one of the two places, so the list gets shorter instead of
    // reaching further.
    if (name.empty()) continue;
    if (!lines.empty()) lines += '\n';
    lines += name;
  }
  return lines;
}

}  // namespace game
