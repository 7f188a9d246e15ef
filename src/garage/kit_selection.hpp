#pragma once

#include "garage/body_kit.hpp"
#include "garage/t_shop.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace game {

/// What the five selection lists of the body-kit tabs share: pressing item n previews it on the
/// vehicle on the stand, fits and stores it when owned, or offers it in the purchase dialog.
class KitSelection : public platform::Behaviour {
 public:
  platform::Ref<T_Shop> tShop;

  /// Each time the tab opens: the purchase dialog found, the prices written (the first time)
  /// and the lock marks set for the vehicle on the stand.
  void OnEnable() override;
  /// Shows the lock mark of every item the vehicle on the stand does not own.
  void UpdateLocks();

 protected:
  explicit KitSelection(ItemType type) : type_(type) {}
  /// The category's part on the vehicle on the stand, kept in the list's field (nullptr when none).
  virtual KitPart* TakeStandPart() = 0;
  /// Item `id` of the category pressed.
  void Select(int id);

 private:
  /// The items both the screen and the vehicle have (a warning once when they differ).
  int Offered(const KitPart& part);

  ItemType type_;
  bool pricesShown_ = false;
  bool warned_ = false;
};

class T_FrontBumperSelection : public KitSelection {
 public:
  T_FrontBumperSelection() : KitSelection(ItemType::FrontBumper) {}
  platform::Ref<T_FrontBumper> FrontBumpers;
  void SelectFrontBumper(int id) { Select(id); }

 protected:
  KitPart* TakeStandPart() override;
};

class T_RearBumperSelection : public KitSelection {
 public:
  T_RearBumperSelection() : KitSelection(ItemType::RearBumper) {}
  platform::Ref<T_RearBumper> RearBumpers;
  void SelectRearBumper(int id) { Select(id); }

 protected:
  KitPart* TakeStandPart() override;
};

class T_SideSkirtSelection : public KitSelection {
 public:
  T_SideSkirtSelection() : KitSelection(ItemType::SideSkirt) {}
  platform::Ref<T_SideSkirt> SideSkirts;
  void SelectSideSkirt(int id) { Select(id); }

 protected:
  KitPart* TakeStandPart() override;
};

class T_RingSelection : public KitSelection {
 public:
  T_RingSelection() : KitSelection(ItemType::Rims) {}
  platform::Ref<T_Rings> rings;
  void SelectRing(int id) { Select(id); }

 protected:
  KitPart* TakeStandPart() override;
};

class T_SpoilerSelection : public KitSelection {
 public:
  T_SpoilerSelection() : KitSelection(ItemType::Spoiler) {}
  platform::Ref<T_Spoiler> spoilers;
  void SelectSpoiler(int id) { Select(id); }

 protected:
  KitPart* TakeStandPart() override;
};

}  // namespace game
