/*
 * Builds the prompt's line from the stored route and the controller's current and next scene
 * names, on enabling and again on each Update. Words and scene names that yield no number become
 * 0, which Line treats as outside the slots 1 to 8.
 */
#include "drive/tile_prompt.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "drive/city_slot.hpp"
#include "drive/game_manager.hpp"
#include "drive/tile_name.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

namespace {

// The route's slot from its stored word; nothing when the word is not a slot.
std::optional<int> RouteEnd(const char* key) { return CitySlot::FromWord(platform::PlayerPrefs::GetString(key)); }

}  // namespace

std::string TilePrompt::Line(int origin, int destination, int current, int next) {
  std::string place = "Off the route";
  const bool known = origin >= 1 && origin <= 8 && destination >= 1 && destination <= 8;
  // The route may run towards lower numbers, so its ends are sorted before the range test.
  if (known && current >= std::min(origin, destination) && current <= std::max(origin, destination)) {
    // Counted from the origin in either direction: on a route from 5 to 2, tile 4 reads "Tile 2 of
    // 4".
    place = "Tile " + std::to_string(std::abs(current - origin) + 1) + " of " + std::to_string(std::abs(destination - origin) + 1);
  }
  // Outside 1 to 8 no name is looked up, and the line then shows the place alone, as it does for
  // an empty name.
  const std::string city = next >= 1 && next <= 8 ? platform::PlayerPrefs::GetString(CitySlot::DisplayNameKey(next)) : "";
  return city.empty() ? place : place + " \u2014 next: " + city;
}

void TilePrompt::OnEnable() { Refresh(); }

void TilePrompt::Update() { Refresh(); }

void TilePrompt::Refresh() {
  platform::ui::Text* text = line.get();
  const GameManager* gm = gameManager.get();
  if (!text || !gm) return;
  const std::optional<int> current = TileName::Number(gm->currentScene);
  const std::optional<int> next = TileName::Number(gm->nextScene);
  text->text = Line(RouteEnd("Origin").value_or(0), RouteEnd("Destination").value_or(0), current.value_or(0), next.value_or(0));
}

}  // namespace game
