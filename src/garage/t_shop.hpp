#pragma once

#include <array>
#include <vector>

#include "garage/body_kit.hpp"
#include "garage/t_money.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/text.hpp"

namespace game {

/// The purchase dialog of the body-kit tabs, with every category's prices, lock marks and
/// price texts (parallel by item index). It offers one item of one vehicle at a time.
class T_Shop : public platform::Behaviour {
 public:
  template <typename T>
  using List = std::vector<platform::Ref<T>>;

  platform::Ref<platform::GameObject> shopWindow;
  int carID = 0;
  int itemID = 0;
  ItemType itemType = ItemType::FrontBumper;
  std::vector<int> FrontBumperPrice;
  List<platform::GameObject> FrontBumperLocks;
  List<platform::ui::Text> FrontBumperPriceTexts;
  std::vector<int> RearBumperPrice;
  List<platform::GameObject> RearBumperLocks;
  List<platform::ui::Text> RearBumperPriceTexts;
  std::vector<int> SideSkirtPrice;
  List<platform::GameObject> SideSkirtLocks;
  List<platform::ui::Text> SideSkirtPriceTexts;
  std::vector<int> RimsPrice;
  List<platform::GameObject> RimsLocks;
  List<platform::ui::Text> RimsPriceTexts;
  std::vector<int> SpoilerPrice;
  List<platform::GameObject> SpoilerLocks;
  List<platform::ui::Text> SpoilerPriceTexts;
  platform::Ref<T_Money> tMoney;

  /// Finds the money display.
  void Awake() override;
  /// Shows or hides the purchase dialog.
  void ShowWindow(bool state);
  /// The dialog's buy button: pays the offered item and stores it as owned and fitted, when
  /// the money covers its price and the vehicle does not own it yet; otherwise the offer panel.
  void BuyItem();

  /// The prices of a category.
  const std::vector<int>& Prices(ItemType type) const;
  /// The lock marks of a category.
  const List<platform::GameObject>& Locks(ItemType type) const;
  /// The price texts of a category.
  const List<platform::ui::Text>& PriceTexts(ItemType type) const;
  /// How many items of a category the screen can offer: the shortest of its three lists, with
  /// a warning (once per category) when they differ.
  int ItemCount(ItemType type);

 private:
  std::array<bool, 5> warned_{};
};

}  // namespace game
