#include "garage/menu_manager.hpp"

#include "drive/keuangan.hpp"

namespace game {

void MenuManager::Update() { Keuangan::LoadCurrency(); }

}  // namespace game
