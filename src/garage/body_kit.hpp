#pragma once

#include <string_view>
#include <vector>

#include "controls/vehicle_view.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

namespace game {

/// The body-kit categories, in the order of the garage's tabs and price lists.
enum class ItemType { FrontBumper = 0, RearBumper = 1, SideSkirt = 2, Rims = 3, Spoiler = 4 };

/// The category's word in the profile keys: "FrontBumper", "RearBumper", "SideSkirt", "Rims", "Spoiler".
std::string_view CategoryName(ItemType type);
/// Whether item `item` of `type` is owned by vehicle `carID` (its key holds 3).
bool KitOwned(int carID, ItemType type, int item);
/// The stored fitted item of `type` for vehicle `carID` (0 when absent).
int FittedKit(int carID, ItemType type);

/// Shows entry `id` of `parts` by `state` after hiding them all (nothing shown for an unknown id).
void ShowOnly(const std::vector<platform::Ref<platform::GameObject>>& parts, int id, bool state);

/// What the kit parts of a vehicle share: the vehicle's number, read from its VehicleView when
/// the vehicle is made, and the stored choice fitted then.
class KitPart : public platform::Behaviour {
 public:
  platform::Ref<VehicleView> vehicleView;
  int carID = 0;

  /// Finds the vehicle's view and fits the stored choice.
  void Awake() override;
  /// Fits the stored choice of this category again (after a preview).
  virtual void FitStored() = 0;
  /// How many items this vehicle has in the category.
  virtual int ItemCount() const = 0;
  /// Fits item `id` on this vehicle (a preview or a choice; nothing is stored).
  virtual void Fit(int id) = 0;
};

/// The front bumpers of a vehicle, one object per item.
class T_FrontBumper : public KitPart {
 public:
  std::vector<platform::Ref<platform::GameObject>> FrontBumpers;

  /// Hides every front bumper, then shows or hides bumper `id` by `state`.
  void SetFrontBumper(int id, bool state) { ShowOnly(FrontBumpers, id, state); }
  void FitStored() override { SetFrontBumper(FittedKit(carID, ItemType::FrontBumper), true); }
  int ItemCount() const override { return static_cast<int>(FrontBumpers.size()); }
  void Fit(int id) override { SetFrontBumper(id, true); }
};

/// The rear bumpers of a vehicle, one object per item.
class T_RearBumper : public KitPart {
 public:
  std::vector<platform::Ref<platform::GameObject>> RearBumpers;

  void SetRearBumper(int id, bool state) { ShowOnly(RearBumpers, id, state); }
  void FitStored() override { SetRearBumper(FittedKit(carID, ItemType::RearBumper), true); }
  int ItemCount() const override { return static_cast<int>(RearBumpers.size()); }
  void Fit(int id) override { SetRearBumper(id, true); }
};

/// The side skirts of a vehicle, one object per item.
class T_SideSkirt : public KitPart {
 public:
  std::vector<platform::Ref<platform::GameObject>> SideSkirts;

  void SetSideSkirt(int id, bool state) { ShowOnly(SideSkirts, id, state); }
  void FitStored() override { SetSideSkirt(FittedKit(carID, ItemType::SideSkirt), true); }
  int ItemCount() const override { return static_cast<int>(SideSkirts.size()); }
  void Fit(int id) override { SetSideSkirt(id, true); }
};

/// The spoilers of a vehicle, one object per item; `SpoilerID` is the one fitted at creation.
class T_Spoiler : public KitPart {
 public:
  int SpoilerID = 0;
  std::vector<platform::Ref<platform::GameObject>> Spoilers;

  void SetSpoiler(int id, bool state) { ShowOnly(Spoilers, id, state); }
  void FitStored() override;
  int ItemCount() const override { return static_cast<int>(Spoilers.size()); }
  void Fit(int id) override { SetSpoiler(id, true); }
};

/// The rim sets of a vehicle: set n is every object of list `Ring_n` (one per wheel).
class T_Rings : public KitPart {
 public:
  static constexpr int kSets = 5;
  std::vector<platform::Ref<platform::GameObject>> Ring_0, Ring_1, Ring_2, Ring_3, Ring_4;

  /// Shows or hides every object of rim set `id` (0 to 4; other ids do nothing).
  void SetRing(int id, bool state);
  void FitStored() override { Fit(FittedKit(carID, ItemType::Rims)); }
  /// The sets that have objects.
  int ItemCount() const override;
  /// Hides all five sets, then shows set `id`.
  void Fit(int id) override;

 private:
  const std::vector<platform::Ref<platform::GameObject>>* Set(int id) const;
};

}  // namespace game
