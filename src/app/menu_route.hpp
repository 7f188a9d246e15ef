#pragma once

#include <string>
#include <string_view>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/engine.hpp"

namespace app {

/// Plays the menu's buttons for the command line, once the menu has started and run its first
/// frame: --drive picks the route on the route map as a player would (the map, the origin, the
/// destination, which starts the drive); --menu-screen opens one of the menu's screens.
/// It outlives scene loads and acts only once per process.
class MenuRoute : public platform::Behaviour {
 public:
  /// Slot numbers of the route; 0: no route to drive.
  int origin = 0;
  int destination = 0;
  /// A screen of the menu to open (one of kMenuScreens); empty: none.
  std::string screen;
  /// The traffic density to set on the menu first (Low, Medium, High or Off); empty: as stored.
  std::string traffic;

  void Update() override;

 private:
  bool menu_seen_ = false;
  bool done_ = false;
};

/// The screen names --menu-screen takes.
inline constexpr std::string_view kMenuScreens[] = {"Garage", "Control", "Graphic", "Traffic", "Custom", "Map", "Destination", "Shop"};

/// Whether `name` is one of kMenuScreens.
bool IsMenuScreen(std::string_view name);

/// Puts a MenuRoute for this route and screen on an object that survives scene loads.
void PlayMenuFor(platform::Engine& engine, int origin, int destination, const std::string& screen,
                 const std::string& traffic = {});

}  // namespace app
