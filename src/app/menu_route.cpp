/*
 * Drives the menu from a component instead of from input: PlayMenuFor hangs a MenuRoute on a
 * persistent object, and its Update waits for the menu, then calls the button methods once.
 * Traffic is set first, then a screen is opened, then a route is picked.
 */
#include "app/menu_route.hpp"

#include <algorithm>

#include "garage/map_manager.hpp"
#include "garage/menu_manager.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace app {
namespace {

void OpenScreen(game::MenuManager& menu, game::MapManager* map, std::string_view screen) {
  if (screen == "Garage") menu.TombolGarage();
  else if (screen == "Control") menu.TombolControl();
  else if (screen == "Graphic") menu.TombolGraphic();
  else if (screen == "Traffic") menu.TombolTraffic();
  else if (screen == "Custom") menu.TombolCustom();
  else if (screen == "Map") menu.TombolMap();
  else if (screen == "Destination") {
    menu.TombolMap();
    // Picking an origin is what moves the map on to the destinations; slot 3 is the one picked.
    if (map) map->TombolOrigin(3);
  } else if (screen == "Shop") {
    menu.NextCar();  // the shop opens over a vehicle for sale
    if (menu.Shop) menu.Shop->SetActive(true);
  }
}

}  // namespace

bool IsMenuScreen(std::string_view name) {
  return std::find(std::begin(kMenuScreens), std::end(kMenuScreens), name) != std::end(kMenuScreens);
}

void MenuRoute::Update() {
  if (done_) return;
  game::MenuManager* menu = engine().FindObjectOfType<game::MenuManager>();
  if (!menu || !menu->started()) return;
  // The menu's first frame reloads the money (and clears a fresh profile): act after it.
  if (!menu_seen_) {
    menu_seen_ = true;
    return;
  }
  // Set before acting, so an early return below is not retried, and a later return to the menu
  // does not start the route again.
  done_ = true;
  // The density as the settings panel sets it; "Off" is a value no set-up answers to.
  if (traffic == "Low") menu->TrafficLow();
  else if (traffic == "Medium") menu->TrafficMedium();
  else if (traffic == "High") menu->TrafficHigh();
  else if (!traffic.empty()) platform::PlayerPrefs::SetString("Traffic", traffic);
  game::MapManager* map = engine().FindObjectOfType<game::MapManager>(true);
  if (!screen.empty()) OpenScreen(*menu, map, screen);
  if (origin == 0) return;
  menu->TombolMap();
  // A map not found above is looked for again now that its button has been pressed.
  if (!map) map = engine().FindObjectOfType<game::MapManager>();
  if (!map) return;
  map->TombolOrigin(origin);
  // Goes last, because the destination starts the drive.
  map->TombolDestination(destination);
}

void PlayMenuFor(platform::Engine& engine, int origin, int destination, const std::string& screen,
                 const std::string& traffic) {
  // A traffic density alone creates no MenuRoute.
  if (origin == 0 && screen.empty()) return;
  platform::GameObject* holder = engine.CreateGameObject("MenuRoute");
  engine.DontDestroyOnLoad(holder);
  auto* route = holder->AddComponent<MenuRoute>();
  route->origin = origin;
  route->destination = destination;
  route->screen = screen;
  route->traffic = traffic;
}

}  // namespace app
