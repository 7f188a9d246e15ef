// Trip outcomes of the drive controller: the arrival wage (plain or tripled by an ad) and the
// rescue to the current tile's crane point (paid or for an ad).
#include <algorithm>
#include <cstdint>
#include <limits>

#include "controls/snd_player.hpp"
#include "drive/game_manager.hpp"
#include "drive/keuangan.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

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
  } else {
    Keuangan::DeductCurrency(kRescuePrice);
    MoveVehicleToCrane();
  }
  SndPlayer::playClick();
}

void GameManager::HandleUserEarnedReward() {
  if (rewardedTeleport) {
    MoveVehicleToCrane();
    rewardedTeleport = false;
  }
  if (rewardedFinish) {
    rewardedFinish = false;
    if (!wage_paid_) {
      wage_paid_ = true;
      const std::int64_t tripled = static_cast<std::int64_t>(TotalGaji) * kFinishBonusFactor;
      TotalGaji = static_cast<int>(std::min<std::int64_t>(tripled, std::numeric_limits<int>::max()));
      Keuangan::AddCurrency(TotalGaji);
      engine().scenes().LoadAsync("Menu");
    }
  }
}

void GameManager::MoveVehicleToCrane() {
  if (!player || !Crane) return;
  player->transform().SetPositionAndRotation(Crane->position(), Crane->rotation());
  if (auto* body = player->GetComponent<platform::RigidBody>()) {
    body->SetVelocity(platform::Vec3(0.0f));
    body->SetAngularVelocity(platform::Vec3(0.0f));
  }
}

}  // namespace game
