/*
 * Sells the one kit item named by carID, itemType and itemID, which must be set before BuyItem
 * runs. BuyItem checks the item against the category's lists, then ownership, then the balance,
 * and pays through T_Money when there is one. The purchase is written to the player's stored
 * profile; the part is not mounted on the vehicle here. Prices, lock marks and texts are parallel
 * lists, and ItemCount gives the range in which an index is valid in all three.
 */
#include "garage/t_shop.hpp"

#include <algorithm>
#include <string>

#include "drive/profile_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

using platform::PlayerPrefs;

namespace {
constexpr int kOwned = 3;
}  // namespace

void T_Shop::Awake() {
  // A money display set beforehand is kept.
  if (!tMoney) tMoney = engine().FindObjectOfType<T_Money>(true);
}

void T_Shop::ShowWindow(bool state) {
  if (platform::GameObject* window = shopWindow.get()) window->SetActive(state);
}

// A value outside the five categories falls through to the front bumper list, so a reference is
// always returned. Locks and PriceTexts follow the same rule, and a new category needs a case in
// all three.
const std::vector<int>& T_Shop::Prices(ItemType type) const {
  switch (type) {
    case ItemType::FrontBumper: return FrontBumperPrice;
    case ItemType::RearBumper: return RearBumperPrice;
    case ItemType::SideSkirt: return SideSkirtPrice;
    case ItemType::Rims: return RimsPrice;
    case ItemType::Spoiler: return SpoilerPrice;
  }
  return FrontBumperPrice;
}

const T_Shop::List<platform::GameObject>& T_Shop::Locks(ItemType type) const {
  switch (type) {
    case ItemType::FrontBumper: return FrontBumperLocks;
    case ItemType::RearBumper: return RearBumperLocks;
    case ItemType::SideSkirt: return SideSkirtLocks;
    case ItemType::Rims: return RimsLocks;
    case ItemType::Spoiler: return SpoilerLocks;
  }
  return FrontBumperLocks;
}

const T_Shop::List<platform::ui::Text>& T_Shop::PriceTexts(ItemType type) const {
  switch (type) {
    case ItemType::FrontBumper: return FrontBumperPriceTexts;
    case ItemType::RearBumper: return RearBumperPriceTexts;
    case ItemType::SideSkirt: return SideSkirtPriceTexts;
    case ItemType::Rims: return RimsPriceTexts;
    case ItemType::Spoiler: return SpoilerPriceTexts;
  }
  return FrontBumperPriceTexts;
}

int T_Shop::ItemCount(ItemType type) {
  const std::size_t prices = Prices(type).size();
  const std::size_t locks = Locks(type).size();
  const std::size_t texts = PriceTexts(type).size();
  // With 8 prices, 7 lock marks and 8 texts the count is 7, so index 7 is refused although it has
  // a price.
  const std::size_t count = std::min({prices, locks, texts});
  // The category's numeric value picks the slot, so it must stay below the size of warned_.
  bool& warned = warned_[static_cast<std::size_t>(type)];
  if ((prices != count || locks != count || texts != count) && !warned) {
    warned = true;
    platform::Log::Warning("The " + std::string(CategoryName(type)) + " lists of the kit shop differ in length (" +
                           std::to_string(prices) + " prices, " + std::to_string(locks) + " lock marks, " +
                           std::to_string(texts) + " price texts): only the first " + std::to_string(count) +
                           " items are offered; give every item a price, a lock mark and a price text");
  }
  return static_cast<int>(count);
}

void T_Shop::BuyItem() {
  const std::string category(CategoryName(itemType));
  // This check guards the unchecked indexing of the price and lock lists further down.
  if (itemID < 0 || itemID >= ItemCount(itemType)) {
    platform::Log::Warning("The kit shop has no " + category + " " + std::to_string(itemID) + " to sell");
    ShowWindow(false);
    return;
  }
  T_Money* money = tMoney.get();
  if (KitOwned(carID, itemType, itemID)) {
    // Pressed again after the purchase: the vehicle keeps it, and is not charged twice.
    platform::Log::Info(category + " " + std::to_string(itemID) + " is already owned by vehicle " + std::to_string(carID));
  } else {
    const int price = Prices(itemType)[static_cast<std::size_t>(itemID)];
    const int balance = PlayerPrefs::GetInt("Currency");
    // A balance equal to the price is enough: 500 pays for an item at 500 and leaves 0. When
    // short, nothing is stored.
    if (balance < price) {
      if (money) {
        money->PlayAudio(1);
        money->ShowOffer();
      }
    } else {
      if (money) money->ChangeMoney(-price);
      else PlayerPrefs::SetInt("Currency", balance - price);
      // Ownership is stored per item, the fitted part once per category. Buying a second spoiler
      // therefore keeps the first as owned but replaces it as the fitted one.
      PlayerPrefs::SetInt(ProfileKeys::BodyKitPart(carID, category, itemID), kOwned);
      PlayerPrefs::SetInt(ProfileKeys::FittedBodyKitPart(carID, category), itemID);
      if (platform::GameObject* lock = Locks(itemType)[static_cast<std::size_t>(itemID)].get()) lock->SetActive(false);
      if (money) money->PlayAudio(0);
    }
  }
  // The dialog closes on a refusal too, leaving the offer panel if one was opened.
  ShowWindow(false);
}

}  // namespace game
