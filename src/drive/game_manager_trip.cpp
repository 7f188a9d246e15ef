// Trip outcomes of the drive controller: the arrival wage (plain or tripled by an ad) and the
// rescue to the current tile's crane point (paid or for an ad), which is first moved onto the
// road just behind the vehicle.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "controls/fuel_system.hpp"
#include "controls/snd_player.hpp"
#include "drive/ad_tally.hpp"
#include "drive/game_manager.hpp"
#include "drive/keuangan.hpp"
#include "drive/rescue_point.hpp"
#include "drive/tile_name.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {
namespace {

// A rescue needs the vehicle and the crane point of the current tile; without them it is refused
// with a warning, so that nothing is charged for a rescue that cannot happen.
bool CanRescue(const GameManager& manager) {
  if (!manager.player) {
    platform::Log::Warning("Rescue refused: there is no player vehicle to move; nothing was charged");
    return false;
  }
  if (!manager.Crane) {
    platform::Log::Warning("Rescue refused: this tile has no crane point (child 0 of its data object); nothing was charged");
    return false;
  }
  return true;
}

}  // namespace

void GameManager::TombolFinishNo() {
  // A second press during the fade to the menu would pay again: the wage goes out once.
  if (wage_paid_) {
    SndPlayer::playClick();
    return;
  }
  wage_paid_ = true;
  ShowInterstitialIfLoaded();
  StartRoutine(KeSceneAwal());
  Keuangan::AddCurrency(TotalGaji);
  SndPlayer::playClick();
}

void GameManager::TombolFinishYes() {
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    rewardedFinish = true;
  } else if (WarningConnection) {
    WarningConnection->SetActive(true);
  }
  SndPlayer::playClick();
}

void GameManager::TombolTeleport() {
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    rewardedTeleport = true;
  } else if (WarningConnection) {
    WarningConnection->SetActive(true);
  }
  SndPlayer::playClick();
}

void GameManager::teleportPlayerPay() {
  if (platform::PlayerPrefs::GetInt("Currency") < kRescuePrice) {
    if (Shop) Shop->SetActive(true);
  } else if (CanRescue(*this)) {
    Keuangan::DeductCurrency(kRescuePrice);
    MoveVehicleToCrane();
  }
  SndPlayer::playClick();
}

void GameManager::HandleUserEarnedReward(double amount, const std::string& type) {
  platform::Log::Info("HandleUserEarnedReward {} {}", amount, type);
  if (rewardedTeleport) {
    if (CanRescue(*this)) MoveVehicleToCrane();
    rewardedTeleport = false;
    AdTally::Current().Rewarded("rescue");
  }
  if (rewardedfuelunlimited) {
    if (FuelSystem* tank = fuelSystem.get()) tank->freeUnlimitedFuel();
    rewardedfuelunlimited = false;
    AdTally::Current().Rewarded("fuel_unlimited");
  }
  if (rewardedFinish) {
    rewardedFinish = false;
    if (!wage_paid_) {
      AdTally::Current().Rewarded("finish");
      wage_paid_ = true;
      const std::int64_t tripled = static_cast<std::int64_t>(TotalGaji) * kFinishBonusFactor;
      TotalGaji = Keuangan::Saturated(tripled);
      Keuangan::AddCurrency(TotalGaji);
      engine().scenes().LoadAsync("Menu");
    }
  }
}

// The crane point is first moved onto the road behind the vehicle, in its lane; where there is
// no road it stays where the tile put it.
void GameManager::MoveVehicleToCrane() {
  if (!player || !Crane) return;
  const platform::Vec3 from = player->transform().position();
  PlaceCraneForRescue(*this);
  player->transform().SetPositionAndRotation(Crane->position(), Crane->rotation());
  if (auto* body = player->GetComponent<platform::RigidBody>()) {
    body->SetVelocity(platform::Vec3(0.0f));
    body->SetAngularVelocity(platform::Vec3(0.0f));
  }
  if (cameraSnapBehind) cameraSnapBehind();
  const platform::Scene* tile = Crane->gameObject().scene();
  rescues.push_back({engine().time().frameCount, tile ? TileName::Number(tile->name()).value_or(0) : 0, from,
                     Crane->position()});
}

}  // namespace game
