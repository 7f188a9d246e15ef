#include "garage/menu_manager.hpp"

#include <algorithm>
#include <cctype>

#include "ads/gdpr.hpp"

#include "controls/snd_player.hpp"
#include "drive/ad_tally.hpp"
#include "drive/developer_mode.hpp"
#include "drive/keuangan.hpp"
#include "drive/number_format.hpp"
#include "drive/profile_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

using platform::PlayerPrefs;

namespace {

constexpr int kTrue = 3;
constexpr int kSeededVehicles = 10;
constexpr const char* kBodyKitCategories[] = {"FrontBumper", "RearBumper", "SideSkirt", "Rims", "Spoiler"};

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void MenuManager::Awake() {
  if (ads) {
    ads->Initialize();
    RequestInterstitial();
    RequestRewarded();
  }
}

void MenuManager::Start() {
  if (gDPR) gDPR->PrivacyPolicy();
  counter = std::clamp(counter, 0, 2);
  StartRoutine(ScreenFadeOut(0.3f));
  engine().time().targetFrameRate = 60;
  engine().SetQualityLevel(3);
  if (Judul) Judul->text = UpperCase(productName);
  // The money is loaded before the seeding: a profile without a balance is emptied by that load,
  // so the unlocks written after it stay instead of being wiped by the first frame's reload.
  Keuangan::LoadCurrency();
  SeedFirstRun();

  ID = PlayerPrefs::GetInt("CarID", 0);
  if (ID < 0 || static_cast<std::size_t>(ID) >= vehicles.size()) {
    // Only a list that shrank between versions leaves such a number behind.
    platform::Log::Warning("CarID {} is not in the vehicle list; using vehicle 0", ID);
    ID = 0;
  }
  if (LiveryText) LiveryText->text = std::to_string(PlayerPrefs::GetInt(ProfileKeys::OfVehicle("Livery", ID), 0));
  ManagemenLivery();
  if (!engine().FindWithTag("Player")) ShowStandVehicle();
  RefreshShowroom();
  started_ = true;
}

void MenuManager::SeedFirstRun() {
  if (PlayerPrefs::GetInt("FirstRun") == kTrue) return;
  PlayerPrefs::SetInt("FirstRun", kTrue);
  PlayerPrefs::SetInt("Car0", kTrue);
  for (int n = 0; n < kSeededVehicles; ++n) {
    for (const char* category : kBodyKitCategories) PlayerPrefs::SetInt(ProfileKeys::BodyKitPart(n, category, 0), kTrue);
  }
}

void MenuManager::Update() {
  if (DeveloperMode::enabled && platform::Input::Current().GetKeyDown("h")) {
    PlayerPrefs::DeleteAll();
    platform::Log::Info("Player prefs deleted");
  }
  Keuangan::LoadCurrency();
  if (Uang) Uang->text = FormatN0(Keuangan::currency);
}

void MenuManager::FreeMoney() {
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    RewardedMoney = true;
  } else if (WarningConnection) {
    WarningConnection->SetActive(true);
  }
  SndPlayer::playClick();
}

void MenuManager::Hapus() {
  Keuangan::ClearData();
  // A reset profile is a fresh one: it owns the city bus again, and the stand shows it.
  SeedFirstRun();
  ID = 0;
  if (platform::GameObject* shown = standVehicle()) engine().Destroy(shown);
  ShowStandVehicle();
  RefreshShowroom();
  ManagemenLivery();
  if (Uang) Uang->text = FormatN0(Keuangan::currency);
  SndPlayer::playClick();
}

void MenuManager::AdsLivery() {
  // The flag is set only for an ad that shows, or the next unrelated ad would pay the livery.
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    RewardedLivery = true;
  } else if (WarningConnection) {
    WarningConnection->SetActive(true);
  }
  SndPlayer::playClick();
}

void MenuManager::HandleUserEarnedReward(double amount, const std::string& type) {
  platform::Log::Info("HandleUserEarnedReward {} {}", amount, type);
  if (Shop) Shop->SetActive(false);
  if (RewardedMoney) {
    Keuangan::AddCurrency(kFreeMoney);
    RewardedMoney = false;
    AdTally::Current().Rewarded("money");
  } else if (RewardedLivery) {
    PlayerPrefs::SetInt(ProfileKeys::OfVehicle("Livery", ID), LiveryNumber);
    PlayerPrefs::DeleteKey(ProfileKeys::OfVehicle("Gambar", ID));
    RewardedLivery = false;
    AdTally::Current().Rewarded("livery");
    previewed_ = -1;  // the previewed livery is the vehicle's own now
  }
}

void MenuManager::HandleRewardedAdClosed() {
  // An ad closed before its reward leaves nothing pending for the next one.
  RewardedMoney = false;
  RewardedLivery = false;
  RequestRewarded();
}

void MenuManager::RequestInterstitial() {
  if (ads) interstitial = ads->LoadInterstitial();
}

void MenuManager::RequestRewarded() {
  if (!ads) return;
  rewardedAd = ads->LoadRewarded();
  if (!rewardedAd) return;
  // The events name the ad they come from: a late event of an earlier ad pays only for it.
  const int serial = rewarded_link_.Requested();
  const Ref<MenuManager> self = this;
  platform::AdEvents events;
  events.earned = [self, serial](const platform::AdReward& reward) {
    if (MenuManager* menu = self.get()) {
      menu->rewarded_link_.Earned(serial, [&] { menu->HandleUserEarnedReward(reward.amount, reward.type); });
    }
  };
  events.closed = [self, serial] {
    MenuManager* menu = self.get();
    if (menu && menu->rewarded_link_.Closed(serial)) menu->HandleRewardedAdClosed();
  };
  rewardedAd->SetEvents(std::move(events));
}

void MenuManager::OnDestroy() {
  for (const std::shared_ptr<AdHandle>& ad : {interstitial, rewardedAd}) {
    if (ad) ad->ClearEvents();
  }
}

}  // namespace game
