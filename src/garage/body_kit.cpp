// The body-kit parts a vehicle carries, and the stored choices they show when it is made.
#include "garage/body_kit.hpp"

#include "drive/profile_keys.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

using platform::PlayerPrefs;

namespace {
constexpr int kOwned = 3;
}  // namespace

std::string_view CategoryName(ItemType type) {
  switch (type) {
    case ItemType::FrontBumper: return "FrontBumper";
    case ItemType::RearBumper: return "RearBumper";
    case ItemType::SideSkirt: return "SideSkirt";
    case ItemType::Rims: return "Rims";
    case ItemType::Spoiler: return "Spoiler";
  }
  // The switch has no default, so a compiler can warn about a category left out; a value outside
  // the enumeration ends here with an empty word.
  return "";
}

bool KitOwned(int carID, ItemType type, int item) {
  return PlayerPrefs::GetInt(ProfileKeys::BodyKitPart(carID, CategoryName(type), item)) == kOwned;
}

int FittedKit(int carID, ItemType type) {
  return PlayerPrefs::GetInt(ProfileKeys::FittedBodyKitPart(carID, CategoryName(type)), 0);
}

void ShowOnly(const std::vector<platform::Ref<platform::GameObject>>& parts, int id, bool state) {
  for (const auto& part : parts) {
    if (part) part->SetActive(false);
  }
  // With four parts, ids 0 to 3 go on; -1 or 4 returns here with everything hidden.
  if (id < 0 || static_cast<std::size_t>(id) >= parts.size()) return;
  if (platform::GameObject* part = parts[static_cast<std::size_t>(id)].get()) part->SetActive(state);
}

// The vehicle number has to be read before FitStored, which builds its preference keys from it.
// Without a VehicleView, carID keeps the value it had.
void KitPart::Awake() {
  vehicleView = gameObject().GetComponent<VehicleView>();
  if (const VehicleView* view = vehicleView.get()) carID = view->carID;
  FitStored();
}

void T_Spoiler::FitStored() {
  // Fit does not touch SpoilerID, so a preview leaves it at the stored item.
  SpoilerID = FittedKit(carID, ItemType::Spoiler);
  SetSpoiler(SpoilerID, true);
}

// SetRing relies on the null result to ignore unknown ids. ItemCount dereferences the result for
// ids below kSets, so kSets and these cases must change together.
const std::vector<platform::Ref<platform::GameObject>>* T_Rings::Set(int id) const {
  switch (id) {
    case 0: return &Ring_0;
    case 1: return &Ring_1;
    case 2: return &Ring_2;
    case 3: return &Ring_3;
    case 4: return &Ring_4;
    default: return nullptr;
  }
}

void T_Rings::SetRing(int id, bool state) {
  if (const auto* set = Set(id)) {
    for (const auto& part : *set) {
      if (part) part->SetActive(state);
    }
  }
}

int T_Rings::ItemCount() const {
  int count = 0;
  for (int id = 0; id < kSets; ++id) {
    // The count is the highest filled set plus one, gaps included: objects in Ring_0 and Ring_2
    // alone give 3, so id 2 stays below the count.
    if (!Set(id)->empty()) count = id + 1;
  }
  return count;
}

void T_Rings::Fit(int id) {
  for (int n = 0; n < kSets; ++n) SetRing(n, false);
  SetRing(id, true);
}

}  // namespace game
