#pragma once

#include <array>
#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace game {

class MenuManager;

/// The route map's controller, on the menu's CanvasMap: labels the eight cities and shares
/// their names with the drive, takes the origin and then the destination, and starts the drive.
class MapManager : public platform::Behaviour {
 public:
  template <typename T>
  using Ref = platform::Ref<T>;

  /// Receives TombolPlay once the destination is chosen.
  Ref<MenuManager> menuManager;
  /// Display names of city slots 1 … 8.
  std::string Satu, Dua, Tiga, Empat, Lima, Enam, Tujuh, Delapan;
  Ref<platform::GameObject> PanelOrigin;
  Ref<platform::GameObject> PanelDestination;
  /// Labels of origin buttons 1 … 8 (index 0 is slot 1).
  std::array<Ref<platform::ui::Text>, 8> Kota;
  /// Labels of destination buttons 1 … 8.
  std::array<Ref<platform::ui::Text>, 8> KotaDestination;
  /// Destination buttons 1 … 8.
  std::array<Ref<platform::ui::Button>, 8> Destination;

  /// Labels the buttons with the city names and stores them under "Kota1" … "Kota8".
  void Awake() override;
  /// Origin button `nomor` (1 … 8): stores the origin and offers every other city as destination.
  void TombolOrigin(int nomor);
  /// Destination button `nomor` (1 … 8): stores the destination and starts the drive.
  void TombolDestination(int nomor);

  /// The display name of slot 1 … 8 (empty for any other number).
  const std::string& NameOf(int slot) const;
};

}  // namespace game
