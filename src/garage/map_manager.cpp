/*
 * Runs the route choice in two steps: an origin press stores the origin and swaps the panels, then
 * a destination press stores the destination and asks the menu to play. Slots count from 1 while
 * the label and button arrays count from 0, hence the slot - 1 throughout.
 */
#include "garage/map_manager.hpp"

#include "controls/snd_player.hpp"
#include "drive/city_slot.hpp"
#include "garage/menu_manager.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

using platform::PlayerPrefs;

namespace {

constexpr int kSlots = 8;

bool IsSlot(int nomor) { return nomor >= 1 && nomor <= kSlots; }

}  // namespace

const std::string& MapManager::NameOf(int slot) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  const std::string* names[kSlots] = {&Satu, &Dua, &Tiga, &Empat, &Lima, &Enam, &Tujuh, &Delapan};
  return IsSlot(slot) ? *names[slot - 1] : none;
}

void MapManager::Awake() {
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (platform::ui::Text* label = Kota[slot - 1].get()) label->text = NameOf(slot);
  }
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (platform::ui::Text* label = KotaDestination[slot - 1].get()) label->text = NameOf(slot);
  }
  for (int slot = 1; slot <= kSlots; ++slot) PlayerPrefs::SetString(CitySlot::DisplayNameKey(slot), NameOf(slot));
}

void MapManager::TombolOrigin(int nomor) {
  SndPlayer::playClick();
  if (PanelOrigin) PanelOrigin->SetActive(false);
  if (PanelDestination) PanelDestination->SetActive(true);
  if (!IsSlot(nomor)) return;
  PlayerPrefs::SetString("Origin", CitySlot::Word(nomor));
  PlayerPrefs::SetInt("OriginID", nomor);
  // Visits every button so that an earlier choice is undone: after origin 3 and then origin 5,
  // button 3 is enabled again and 5 is disabled.
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (platform::ui::Button* button = Destination[slot - 1].get()) button->SetInteractable(slot != nomor);
  }
}

void MapManager::TombolDestination(int nomor) {
  SndPlayer::playClick();
  if (!IsSlot(nomor)) return;
  PlayerPrefs::SetString("Destination", CitySlot::Word(nomor));
  PlayerPrefs::SetInt("DestinationID", nomor);
  if (MenuManager* menu = menuManager.get()) menu->TombolPlay();
}

}  // namespace game
