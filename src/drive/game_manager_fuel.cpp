// Fuel of the drive controller: the fuel button at a station, the unlimited-fuel ad, and the
// free fill-up ad that the fuel-limit panel asks for when its countdown runs out.
#include <algorithm>
#include <cmath>

#include "controls/fuel_manager.hpp"
#include "controls/fuel_system.hpp"
#include "controls/snd_player.hpp"
#include "drive/game_manager.hpp"
#include "drive/keuangan.hpp"
#include "platform/log/log.hpp"

namespace game {
namespace {

// A fill-up is priced against a tank of 150, whatever the tank holds.
constexpr float kPricedTank = 150.0f;

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (platform::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

float GameManager::RefuelCost(float level) {
  // A tank larger than 150 would make the cost negative and pay the player for fuel.
  return std::isfinite(level) ? std::max(0.0f, kPricedTank - level) : 0.0f;
}

void GameManager::UpdateFuelStation() {
  const FuelManager* detector = fuelManager.get();
  if (!detector) return;
  FuelPump = detector->FuelPump;
  SetShown(ButtonFuel, FuelPump);
  if (FuelPump) Tanda = detector->Tanda;
}

void GameManager::TombolIsiBBM() {
  FuelSystem* tank = fuelSystem.get();
  // The station stood in now: the zone recorded for this frame, or the detector's own.
  platform::GameObject* station = FuelPump ? Tanda.get() : nullptr;
  if (station && !station->CompareTag(FuelManager::kStationTag)) {
    station = fuelManager ? fuelManager->Tanda.get() : nullptr;
  }
  if (!tank || !station) {
    platform::Log::Warning(tank ? "Refuel refused: the vehicle stands in no fuel station; nothing was charged"
                                : "Refuel refused: the drive has no FuelSystem; nothing was charged");
    SndPlayer::playClick();
    return;
  }
  const float cost = RefuelCost(tank->current);
  Keuangan::LoadCurrency();
  if (cost <= static_cast<float>(Keuangan::currency)) {
    // The station's zone sinks out of reach until the tile comes again.
    station->transform().Translate(platform::Vec3(0.0f, -10.0f, 0.0f));
    tank->resetFuel();
    SndPlayer::playClick();
    const int paid = static_cast<int>(std::ceil(cost));
    Keuangan::DeductCurrency(paid);
    ++refuels;
    fuelSpent = Keuangan::Saturated(static_cast<std::int64_t>(fuelSpent) + paid);
  } else {
    SetShown(ShopBBM ? ShopBBM : Shop, true);
  }
}

void GameManager::TombolUnlimitedBBM() {
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    rewardedfuelunlimited = true;
  } else if (WarningConnection) {
    WarningConnection->SetActive(true);
  }
  SndPlayer::playClick();
}

}  // namespace game
