/*
 * Each press looks up the category's part on the object tagged "Player", fits the item there, and
 * then either stores the choice or hands it to the purchase dialog, depending on ownership. The
 * five lists differ here only in which part they look up; prices, locks and selection are shared.
 * Until a shop has been found, no lock is set and no item is fitted.
 */
#include "garage/kit_selection.hpp"

#include <algorithm>
#include <string>

#include "controls/snd_player.hpp"
#include "drive/profile_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

using platform::PlayerPrefs;

namespace {

// Overwrites the field even when nothing is found, so a list never keeps a part of the vehicle
// that stood there before.
template <typename Part>
Part* OnStand(platform::Engine& engine, platform::Ref<Part>& field) {
  platform::GameObject* vehicle = engine.FindWithTag("Player");
  field = vehicle ? vehicle->GetComponent<Part>() : nullptr;
  return field.get();
}

}  // namespace

KitPart* T_FrontBumperSelection::TakeStandPart() { return OnStand(engine(), FrontBumpers); }
KitPart* T_RearBumperSelection::TakeStandPart() { return OnStand(engine(), RearBumpers); }
KitPart* T_SideSkirtSelection::TakeStandPart() { return OnStand(engine(), SideSkirts); }
KitPart* T_RingSelection::TakeStandPart() { return OnStand(engine(), rings); }
KitPart* T_SpoilerSelection::TakeStandPart() { return OnStand(engine(), spoilers); }

void KitSelection::OnEnable() {
  if (!tShop) tShop = engine().FindObjectOfType<T_Shop>(true);
  T_Shop* shop = tShop.get();
  if (!shop) return;
  // The flag is set only once a shop exists, so an opening without one leaves the prices to be
  // written later.
  if (!pricesShown_) {
    pricesShown_ = true;
    const int count = shop->ItemCount(type_);
    for (int n = 0; n < count; ++n) {
      if (platform::ui::Text* text = shop->PriceTexts(type_)[static_cast<std::size_t>(n)].get()) {
        text->text = std::to_string(shop->Prices(type_)[static_cast<std::size_t>(n)]);
      }
    }
  }
  UpdateLocks();
}

// With 5 items on screen and 3 on the vehicle this gives 3, so ids 0 to 2 can be chosen. Without a
// shop it gives 0. The warning comes once per list, not once per vehicle.
int KitSelection::Offered(const KitPart& part) {
  const int screen = tShop ? tShop->ItemCount(type_) : 0;
  const int vehicle = part.ItemCount();
  if (screen != vehicle && !warned_) {
    warned_ = true;
    platform::Log::Warning("The garage offers " + std::to_string(screen) + " " + std::string(CategoryName(type_)) +
                           " items but vehicle " + std::to_string(part.carID) + " has " + std::to_string(vehicle) +
                           ": only the first " + std::to_string(std::min(screen, vehicle)) + " can be chosen");
  }
  return std::min(screen, vehicle);
}

void KitSelection::UpdateLocks() {
  T_Shop* shop = tShop.get();
  KitPart* part = TakeStandPart();
  if (!shop || !part) return;
  const int count = shop->ItemCount(type_);
  const int offered = Offered(*part);
  for (int n = 0; n < count; ++n) {
    platform::GameObject* lock = shop->Locks(type_)[static_cast<std::size_t>(n)].get();
    if (!lock) continue;
    // An item the vehicle has no part for stays locked.
    lock->SetActive(n >= offered || !KitOwned(part->carID, type_, n));
  }
}

void KitSelection::Select(int id) {
  SndPlayer::playClick();
  T_Shop* shop = tShop.get();
  KitPart* part = TakeStandPart();
  if (!shop || !part) return;
  if (id < 0 || id >= Offered(*part)) {
    platform::Log::Warning("Vehicle " + std::to_string(part->carID) + " has no " + std::string(CategoryName(type_)) + " " +
                           std::to_string(id) + " to fit");
    return;
  }
  const int c = part->carID;
  // Fitted before ownership is checked, because an owned item and a preview are both worn at once;
  // only the owned one reaches the profile.
  part->Fit(id);
  if (KitOwned(c, type_, id)) {
    PlayerPrefs::SetInt(ProfileKeys::FittedBodyKitPart(c, CategoryName(type_)), id);
    shop->ShowWindow(false);
    return;
  }
  // A preview: worn on the stand until the player leaves, nothing stored.
  shop->carID = c;
  shop->itemID = id;
  shop->itemType = type_;
  shop->ShowWindow(true);
}

}  // namespace game
