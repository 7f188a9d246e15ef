/*
 * Checks how a drive ends and what it pays: the wage worked out from the route, the arrival panel,
 * the plain and the ad-rewarded payouts, and the paid and rewarded moves to the crane point. Where
 * the route or the ads matter, a test sets them before loading the scene. It then raises the
 * vehicle's Finish flag, steps a frame so that the controller reacts, and presses canvas buttons
 * by name. Results are read from the controller's public state and from the Currency preference,
 * which the expectations take to be 5000 when a drive starts.
 */
#include <gtest/gtest.h>

#include <limits>

#include "drive/ad_service.hpp"
#include "drive/keuangan.hpp"
#include "drive_fixture.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/ui/ui.hpp"

namespace {

using drive_testing::DriveScene;
using platform::GameObject;
using platform::PlayerPrefs;
using platform::Vec3;

// An ad service whose ads are ready at once and only count how often they were shown.
class ReadyAd : public game::AdHandle {
 public:
  bool IsLoaded() const override { return true; }
  void Show() override { ++shown; }
  int shown = 0;
};

// Each load hands out whatever the member holds at that moment, so a test can keep the pointer to
// read its count, or swap the member to tell a later request from an earlier one. A rewarded
// interstitial is never available here: that load returns null.
class ReadyAds : public game::AdService {
 public:
  void Initialize() override {}
  std::shared_ptr<game::AdHandle> LoadInterstitial() override { return interstitial; }
  std::shared_ptr<game::AdHandle> LoadRewarded() override { return rewarded; }
  std::shared_ptr<game::AdHandle> LoadRewardedInterstitial() override { return nullptr; }
  std::shared_ptr<ReadyAd> interstitial = std::make_shared<ReadyAd>();
  std::shared_ptr<ReadyAd> rewarded = std::make_shared<ReadyAd>();
};

using TripOutcome = DriveScene;

// The wage is 500 times the distance between the slots, whichever way the trip goes: 2 to 5 and 5
// to 2 are both three slots, so 1500.
TEST(Wage, FiveHundredPerSlotBetweenOriginAndDestination) {
  struct Case {
    int origin;
    int destination;
    int wage;
  };
  // The last case spans the whole int range. The distance itself does not fit an int, and the wage
  // is expected to stop at the largest int. The smallest int is written as a subtraction because
  // 2147483648 is not an int literal.
  for (const Case& c : {Case{1, 2, 500}, Case{2, 5, 1500}, Case{5, 2, 1500}, Case{1, 8, 3500}, Case{8, 1, 3500},
                        Case{4, 4, 0}, Case{0, 0, 0}, Case{0, 3, 1500},
                        Case{-2147483647 - 1, 2147483647, 2147483647}}) {
    EXPECT_EQ(game::GameManager::WageFor(c.origin, c.destination), c.wage) << c.origin << " " << c.destination;
  }
}

// Goes through the real trigger on the marker, where the later tests set the vehicle's flag by
// hand.
TEST_F(TripOutcome, ArrivalMarkerFreezesInputsAndShowsTheWagePanel) {
  Route("Satu", 1, "Dua", 2);
  LoadPlay();
  GameObject* bus = gm()->player.get();
  // Put the bus on the arrival marker: its trigger sets the vehicle's arrival flag.
  bus->transform().SetPosition(engine.FindWithTag("Finish")->transform().position() + Vec3(0.0f, 1.0f, 0.0f));
  Step(3);
  EXPECT_TRUE(gm()->vehicleAudio->Finish);
  EXPECT_TRUE(gm()->Finish);
  EXPECT_TRUE(gm()->PanelFinish->activeSelf());
  EXPECT_FALSE(gm()->PanelKontrol->activeSelf());
  EXPECT_FALSE(gm()->PanelTopMenu->activeSelf());
  GameObject* wage = engine.Find("CanvasPopup/PanelFinish/Panel/Gaji/Text");
  ASSERT_NE(wage, nullptr);
  EXPECT_EQ(wage->GetComponent<platform::ui::Text>()->text, "500");
  // The inputs are fed again before each frame, so finding them at zero afterwards shows that they
  // are cleared on every frame and not just once on arrival.
  for (int frame = 0; frame < 3; ++frame) {
    game::GameInput::VehicleAccel(1.0f);
    game::GameInput::VehicleSteer(1.0f);
    game::GameInput::VehicleBrake(1.0f);
    game::GameInput::VehicleHandbrake(1.0f);
    Step();
    EXPECT_EQ(game::GameInput::accelAmount, 0.0f);
    EXPECT_EQ(game::GameInput::steerAmount, 0.0f);
    EXPECT_EQ(game::GameInput::brakeAmount, 0.0f);
    EXPECT_EQ(game::GameInput::handbrakeAmount, 0.0f);
  }
}

TEST_F(TripOutcome, TakingTheWagePaysItOnceAndReturnsToTheMenu) {
  Route("Dua", 2, "Lima", 5);
  LoadPlay();
  EXPECT_EQ(gm()->TotalGaji, 1500);
  // Setting the flag stands in for driving to the marker; the frame after it lets the controller
  // act on the arrival before a button is pressed.
  gm()->vehicleAudio->Finish = true;
  Step();
  ASSERT_TRUE(platform::ui::Press(engine, "TombolFinishNo"));
  // Three slots make 1500, on top of the starting 5000.
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 6500);
  // A second press during the fade pays nothing more.
  Step(20);
  ASSERT_TRUE(platform::ui::Press(engine, "TombolFinishNo"));
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 6500);
  EXPECT_TRUE(gm()->wagePaid());
  ASSERT_TRUE(StepUntil([&] { return TileLoaded("Menu"); }, 60));
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 6500);
}

TEST_F(TripOutcome, SameOriginAndDestinationPaysNothing) {
  Route("Tiga", 3, "Tiga", 3);
  LoadPlay();
  EXPECT_EQ(gm()->TotalGaji, 0);
  gm()->vehicleAudio->Finish = true;
  Step();
  ASSERT_TRUE(platform::ui::Press(engine, "TombolFinishNo"));
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5000);
}

TEST_F(TripOutcome, WithoutAReadyAdTheAdOffersShowTheConnectionWarning) {
  LoadPlay();
  for (const char* button : {"TombolTeleport", "TombolFinishYes"}) {
    // The warning is hidden before each button, or the one raised by the first press would satisfy
    // the check for the second.
    gm()->WarningConnection->SetActive(false);
    // The finish offer belongs to the arrival panel, so the arrival has to happen before that
    // button is pressed.
    if (std::string_view(button) == "TombolFinishYes") {
      gm()->vehicleAudio->Finish = true;
      Step();
    }
    ASSERT_TRUE(platform::ui::Press(engine, button)) << button;
    EXPECT_TRUE(gm()->WarningConnection->activeSelf()) << button;
  }
  EXPECT_FALSE(gm()->rewardedTeleport);
  EXPECT_FALSE(gm()->rewardedFinish);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5000);
}

TEST_F(TripOutcome, RewardedArrivalPaysTripleOnceAndLoadsTheMenuAtOnce) {
  auto ads = std::make_shared<ReadyAds>();
  RegisterPlayWithAds(ads);
  Route("Dua", 2, "Lima", 5);
  LoadPlay("PlayWithAds");
  gm()->vehicleAudio->Finish = true;
  Step();
  ASSERT_TRUE(platform::ui::Press(engine, "TombolFinishYes"));
  EXPECT_EQ(ads->rewarded->shown, 1);
  EXPECT_TRUE(gm()->rewardedFinish);
  // The press only shows the ad and marks the reward as pending. ReadyAd::Show reports nothing
  // back, so the test delivers the reward itself: 3 times 1500 is 4500, and 5000 becomes 9500.
  gm()->HandleUserEarnedReward();
  EXPECT_EQ(gm()->TotalGaji, 4500);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 9500);
  // The plain wage cannot be taken on top of it.
  ASSERT_TRUE(platform::ui::Press(engine, "TombolFinishNo"));
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 9500);
  // Two frames are enough here, while the plain wage leaves through a fade.
  Step(2);
  EXPECT_TRUE(TileLoaded("Menu"));
}

TEST_F(TripOutcome, TheTripledWageOnANearlyFullBalanceStopsAtTheLargestBalance) {
  constexpr int kMax = std::numeric_limits<int>::max();
  auto ads = std::make_shared<ReadyAds>();
  RegisterPlayWithAds(ads);
  Route("Dua", 2, "Lima", 5);
  LoadPlay("PlayWithAds");
  // Only 100 short of the limit, so adding 4500 would overflow an int. The balance is capped while
  // TotalGaji still reports the full 4500.
  PlayerPrefs::SetInt("Currency", kMax - 100);
  gm()->vehicleAudio->Finish = true;
  Step();
  ASSERT_TRUE(platform::ui::Press(engine, "TombolFinishYes"));
  gm()->HandleUserEarnedReward();
  EXPECT_EQ(gm()->TotalGaji, 4500);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), kMax) << "not wrapped round to a debt";
  Step(2);
  EXPECT_TRUE(TileLoaded("Menu"));
}

TEST_F(TripOutcome, PlainWageAfterAClosedAdStillPaysAndTheLateRewardDoesNot) {
  auto ads = std::make_shared<ReadyAds>();
  RegisterPlayWithAds(ads);
  Route("Satu", 1, "Dua", 2);
  LoadPlay("PlayWithAds");
  gm()->vehicleAudio->Finish = true;
  Step();
  ASSERT_TRUE(platform::ui::Press(engine, "TombolFinishYes"));
  // No reward has come from the ad, so the plain wage of 500 is still open and brings the balance
  // to 5500.
  ASSERT_TRUE(platform::ui::Press(engine, "TombolFinishNo"));
  EXPECT_EQ(ads->interstitial->shown, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5500);
  // The reward arrives after the wage was taken, and must add nothing to the 5500.
  gm()->HandleUserEarnedReward();
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5500);
}

// The parameters are the balance before the press, whether the vehicle gets moved, and the balance
// after it.
class Rescue : public DriveScene, public testing::WithParamInterface<std::tuple<int, bool, int>> {};

TEST_P(Rescue, PaidRescueNeedsTwoHundred) {
  const auto [balance, moved, after] = GetParam();
  Route("Dua", 2, "Tiga", 3);
  LoadPlay();
  PlayerPrefs::SetInt("Currency", balance);
  Step();
  auto* body = gm()->player->GetComponent<platform::RigidBody>();
  // The bus is set moving so that the zero velocities after a rescue mean something. No frame runs
  // between here and the checks, so in the refused case the position must match exactly.
  body->SetVelocity(Vec3(12.0f, 0.0f, 0.0f));
  const Vec3 before = gm()->player->transform().position();
  ASSERT_TRUE(platform::ui::Press(engine, "TombolTeleportBayar"));
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), after);
  // The shop opens exactly when the rescue is refused.
  EXPECT_EQ(gm()->Shop->activeSelf(), !moved);
  if (moved) {
    EXPECT_EQ(gm()->player->transform().position(), gm()->Crane->position());
    EXPECT_EQ(body->velocity(), Vec3(0.0f));
    EXPECT_EQ(body->angularVelocity(), Vec3(0.0f));
  } else {
    EXPECT_EQ(gm()->player->transform().position(), before);
  }
}

// 199 is one short and stays untouched, 200 is just enough and leaves 0, and a negative balance is
// refused without sinking further.
INSTANTIATE_TEST_SUITE_P(Balance, Rescue,
                         testing::Values(std::tuple{199, false, 199}, std::tuple{200, true, 0}, std::tuple{5000, true, 4800},
                                         std::tuple{-50, false, -50}));

TEST_F(TripOutcome, ATileChangeShowsTheLoadedInterstitialAndRequestsANewOne) {
  auto ads = std::make_shared<ReadyAds>();
  RegisterPlayWithAds(ads);
  Route("Dua", 2, "Lima", 5);
  LoadPlay("PlayWithAds");
  auto second = std::make_shared<ReadyAd>();
  const auto first = ads->interstitial;
  // The drive already holds the first ad from loading, so from here on only a fresh request can
  // return the second.
  ads->interstitial = second;
  gm()->spawnManager->SensorPassed(*engine.Find("Terrain 2/Sensor2"));
  ASSERT_TRUE(StepUntil([&] { return gm()->PanelLoadingMap->activeSelf(); }, 120));
  ASSERT_TRUE(platform::ui::Press(engine, "TombolNextMap"));
  EXPECT_EQ(first->shown, 1);
  ASSERT_TRUE(StepUntil([&] { return !gm()->CanvasLoading->activeSelf(); }));
  // The new ad is held ready but not yet shown.
  EXPECT_EQ(gm()->interstitial, second);
  EXPECT_EQ(second->shown, 0);
}

TEST_F(TripOutcome, RewardedRescueMovesToTheCraneWithoutCharge) {
  auto ads = std::make_shared<ReadyAds>();
  RegisterPlayWithAds(ads);
  LoadPlay("PlayWithAds");
  ASSERT_TRUE(platform::ui::Press(engine, "TombolTeleport"));
  EXPECT_TRUE(gm()->rewardedTeleport);
  gm()->HandleUserEarnedReward();
  EXPECT_FALSE(gm()->rewardedTeleport);
  EXPECT_EQ(gm()->player->transform().position(), gm()->Crane->position());
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5000);
}

TEST_F(TripOutcome, ARewardedRescueWithoutACranePointLeavesTheVehicleWithAWarning) {
  auto ads = std::make_shared<ReadyAds>();
  RegisterPlayWithAds(ads);
  LoadPlay("PlayWithAds");
  // Cleared after loading, so that the reward finds no point to move the vehicle to.
  gm()->Crane = nullptr;
  const Vec3 before = gm()->player->transform().position();
  platform::LogCapture log;
  ASSERT_TRUE(platform::ui::Press(engine, "TombolTeleport"));
  gm()->HandleUserEarnedReward();
  // The pending mark is cleared even though the rescue was refused, so the same reward cannot be
  // used later.
  EXPECT_FALSE(gm()->rewardedTeleport);
  EXPECT_EQ(log.Count(platform::LogLevel::Warning,
                      "Rescue refused: this tile has no crane point (child 0 of its data object); nothing was charged"),
            1u);
  EXPECT_EQ(gm()->player->transform().position(), before);
}

}  // namespace
