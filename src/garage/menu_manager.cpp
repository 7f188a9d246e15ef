#include "garage/menu_manager.hpp"

#include "drive/city_names.hpp"
#include "drive/keuangan.hpp"
#include "drive/number_format.hpp"
#include "drive/route_choice.hpp"
#include "platform/engine/engine.hpp"
#include "platform/files/assets_folder.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

void MenuManager::Update() {
  Keuangan::LoadCurrency();
  if (platform::ui::Text* money = Uang.get()) money->text = FormatN0(Keuangan::currency);
}

void MenuManager::TombolPlay() {
  if (!platform::PlayerPrefs::HasKey("Origin")) {
    const auto names = CityNames::Load(platform::AssetsFolder() / "cities.json");
    RouteChoice::Store("Satu", "Dua", names.value_or(std::vector<std::string>{}));
  }
  engine().scenes().LoadAsync("Play");
}

}  // namespace game
