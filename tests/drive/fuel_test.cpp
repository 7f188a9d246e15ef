// The fuel tank in the real drive scene: how it drains, the low-fuel warning, the refill offers,
// the dry tank, the fuel button at a station and unlimited fuel.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <SDL.h>

#include "content/tiles/tile_fuel_station.hpp"
#include "content/tiles/tile_road.hpp"
#include "controls/blinker.hpp"
#include "controls/fuel_limit.hpp"
#include "controls/fuel_manager.hpp"
#include "controls/fuel_system.hpp"
#include "controls/speedo_meter.hpp"
#include "controls/transmisi.hpp"
#include "drive/ad_service.hpp"
#include "drive/autopilot.hpp"
#include "drive/keuangan.hpp"
#include "drive_fixture.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/ui/ui.hpp"
#include "support/sdl_events.hpp"

namespace drive_testing {
namespace {

using platform::AudioRecord;
using platform::LogLevel;
using platform::Vec3;

// Has to agree with the balance DriveScene::SetUp stores, since the payment checks subtract from
// it.
constexpr int kStartingBalance = 5000;
constexpr float kFullTank = 150.0f;

// An ad that has loaded (or not), counting how often it was shown.
class CountingAd : public game::AdHandle {
 public:
  explicit CountingAd(bool loaded) : loaded_(loaded) {}
  bool IsLoaded() const override { return loaded_; }
  void Show() override { ++shown; }
  int shown = 0;

 private:
  bool loaded_;
};

// Every ad of the drive ready to show; the test holds the handles.
class ReadyAds : public game::AdService {
 public:
  void Initialize() override {}
  std::shared_ptr<game::AdHandle> LoadInterstitial() override { return nullptr; }
  // The service keeps a shared handle to the ad it gives out, so the test can count showings on
  // the very object the game uses. Loading again replaces the handle, and the count then starts at
  // zero.
  std::shared_ptr<game::AdHandle> LoadRewarded() override { return rewarded = std::make_shared<CountingAd>(true); }
  std::shared_ptr<game::AdHandle> LoadRewardedInterstitial() override {
    return rewardedInterstitial = std::make_shared<CountingAd>(true);
  }
  std::shared_ptr<CountingAd> rewarded;
  std::shared_ptr<CountingAd> rewardedInterstitial;
};

class Fuel : public DriveScene {
 protected:
  void SetUp() override {
    DriveScene::SetUp();
    auto backend = std::make_unique<platform::NullAudioBackend>();
    // The raw pointer is taken before ownership moves to Audio, which keeps the backend alive. It
    // is valid only as long as that backend stays installed.
    audio_ = backend.get();
    platform::Audio::Use(std::move(backend));
    platform::Input::Current().Reset();
    Route("Satu", 1, "Dua", 2);
  }
  void TearDown() override {
    platform::Input::Current().Reset();
    DriveScene::TearDown();
  }

  game::FuelSystem* Tank() const { return gm()->fuelSystem.get(); }
  // Looks at the whole hierarchy: a panel that is switched on under a hidden parent does not count
  // as shown, nor does an empty reference.
  bool Shown(const platform::Ref<GameObject>& panel) const { return panel && panel->activeInHierarchy(); }
  int Balance() const { return PlayerPrefs::GetInt("Currency"); }
  // Counts over the whole test, so callers take a reading first and compare the difference.
  int Beeps() const {
    int n = 0;
    for (const AudioRecord& r : audio_->records()) n += r.kind == AudioRecord::Kind::kOneShot && r.clip == "Beep";
    return n;
  }
  // Null if the tile or its station is not there.
  GameObject* Zone(int tile) const { return engine.Find("Terrain " + std::to_string(tile) + "/POM/Zona POM"); }

  // Puts the vehicle at rest, facing east, in the eastbound lane at tile-local x of tile 1.
  void PlaceAt(float localX) {
    const content::TileRoad road(1);
    // The vehicle is put 0.6 m above the road and the steps below let it drop and settle. They
    // also give the station's zone time to notice that it has come or gone.
    const Vec3 spot = road.CentreAt(localX) + road.LeftAt(localX) * 2.0f + Vec3(0.0f, 0.6f, 0.0f);
    platform::RigidBody* body = gm()->vehicleController->body();
    body->transform().SetPositionAndRotation(spot, platform::math::Euler(0.0f, 90.0f, 0.0f));
    body->SetVelocity(Vec3(0.0f));
    body->SetAngularVelocity(Vec3(0.0f));
    Step(20);
  }
  void InStation() { PlaceAt(content::TileFuelStationLayout::kCentreX); }

  platform::NullAudioBackend* audio_ = nullptr;
};

TEST(FuelRates, TheBurnFollowsTheDoubledEngineSpeedAndTheGaugeShowsThreeDigits) {
  struct Case {
    float doubledRpm;
    float perSecond;
  };
  for (const Case c : {Case{0.0f, 0.0f}, Case{1500.0f, 0.07f}, Case{-1500.0f, 0.07f}, Case{2000.0f, 0.0f}, Case{3000.0f, 0.15f},
                       Case{4000.0f, 0.0f}, Case{5000.0f, 0.4f}, Case{12000.0f, 0.4f}}) {
    EXPECT_FLOAT_EQ(game::FuelSystem::ConsumptionPerSecond(c.doubledRpm), c.perSecond) << c.doubledRpm;
  }
  struct Shown {
    float level;
    const char* text;
  };
  for (const Shown s : {Shown{7.4f, "007"}, Shown{149.6f, "150"}, Shown{0.0f, "000"}, Shown{-0.6f, "000"}, Shown{200.0f, "200"}}) {
    EXPECT_EQ(game::FuelSystem::Format(s.level), s.text) << s.level;
  }
}

TEST_F(Fuel, AtIdleTheTankLosesSevenHundredthsOfAUnitASecond) {
  LoadPlay();
  ASSERT_NE(Tank(), nullptr);
  const float before = Tank()->current;
  const double from = engine.time().time;
  Step(600);
  const float rpm = gm()->vehicleAudio->engineRpm();
  // Below 1000 rpm the doubled speed stays under 2000, in the lowest band. The lower bound matters
  // too, as a stopped engine burns nothing.
  ASSERT_TRUE(rpm > 0.0f && rpm < 1000.0f) << "the engine idles at " << rpm;
  // Measured against the engine's clock and not a frame count. Ten seconds at idle burn about 0.7
  // units, so the tolerance of 0.01 still tells the bands apart.
  EXPECT_NEAR(before - Tank()->current, 0.07 * (engine.time().time - from), 0.01);
  EXPECT_EQ(Tank()->fuelTxt->text, game::FuelSystem::Format(Tank()->current));
}

// The bus's diesel turns 600 to 2500 rpm and shifts up at 2200: with the gas held it spends
// part of each gear above 2000 rpm, where the tank loses 0.4 a second, and the rest between 1000
// and 2000, where it loses 0.15.
TEST_F(Fuel, WithTheGasHeldTheBurnRisesWithTheEngineSpeedToFourTenthsOfAUnitASecond) {
  LoadPlay();
  DriveOff();
  int fast_frames = 0, middle_frames = 0;
  for (int i = 0; i < 900; ++i) {
    const float before = Tank()->current;
    Step();
    // Read after the step, so it is the engine speed belonging to the burn of that same frame.
    const float rpm = gm()->vehicleAudio->engineRpm();
    const float burnt = before - Tank()->current;
    if (rpm > 2000.0f) {
      ++fast_frames;
      EXPECT_NEAR(burnt, 0.4f * engine.time().deltaTime, 1e-4f) << "frame " << i << " at " << rpm << " rpm";
    } else if (rpm > 1000.0f && rpm < 2000.0f) {
      ++middle_frames;
      EXPECT_NEAR(burnt, 0.15f * engine.time().deltaTime, 1e-4f) << "frame " << i << " at " << rpm << " rpm";
    }
  }
  // Without these minimums a drive that never reached one of the bands would pass with nothing
  // compared.
  EXPECT_GT(fast_frames, 60);
  EXPECT_GT(middle_frames, 60);
  // The running total of fuel used has to agree with the level, counted from a full tank.
  EXPECT_NEAR(Tank()->used, kFullTank - Tank()->current, 0.01);
}

TEST_F(Fuel, BelowTwentyFiveTheWarningSoundsTheIconTurnsRedAndTheLevelBlinksUntilRefilled) {
  platform::LogCapture log;
  LoadPlay();
  game::FuelSystem* tank = Tank();
  // Just far enough above 25: one idle frame burns about 0.0012 and leaves it above, while the 30
  // frames after it burn about 0.035 and take it below.
  tank->current = 25.02f;
  Step();
  EXPECT_FALSE(tank->notification);
  Step(30);
  ASSERT_TRUE(tank->notification);
  EXPECT_EQ(log.Count(LogLevel::Info, "audio play"), 1u);
  EXPECT_TRUE(tank->audioSource->isPlaying());
  EXPECT_EQ(tank->fuelIcon->color, platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
  // The level flashes on and off.
  GameObject* digits = &tank->fuelTxt->gameObject();
  int toggles = 0;
  bool shown = digits->activeSelf();
  // Counts changes and not frames shown, so neither a level that stays on nor one that stays off
  // can pass.
  for (int i = 0; i < 120; ++i) {
    Step();
    if (digits->activeSelf() != shown) ++toggles;
    shown = digits->activeSelf();
  }
  EXPECT_GE(toggles, 3);
  EXPECT_EQ(log.Count(LogLevel::Info, "audio play"), 1u) << "once per low spell";

  tank->resetFuel();
  // The refill only changes the level; the warning is taken back when the tank next updates.
  Step();
  EXPECT_FALSE(tank->notification);
  EXPECT_EQ(log.Count(LogLevel::Info, "audio stop"), 1u);
  EXPECT_FALSE(tank->audioSource->isPlaying());
  EXPECT_EQ(tank->fuelIcon->color, platform::Color(1.0f, 1.0f, 1.0f, 1.0f));
  // A blink that was still running could hide the digits once more after the warning ends, so a
  // further second passes before they are checked.
  Step(60);
  EXPECT_TRUE(digits->activeSelf()) << "the level stays shown once the warning is off";
}

TEST_F(Fuel, TheRefillOfferShowsOnceAtOneHundredFortyAndAgainAtTwentyWithABeep) {
  LoadPlay();
  game::FuelSystem* tank = Tank();
  // Thirty idle frames take off about 0.035, so the level crosses 140 within the second wait and
  // ends near 139.98, which the offer rounds to 140.
  tank->current = 140.01f;
  Step();
  EXPECT_FALSE(Shown(gm()->PanelFuelLimit));
  int beeps = Beeps();
  Step(30);
  ASSERT_TRUE(Shown(gm()->PanelFuelLimit));
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_EQ(tank->fuelSisa->text, "140");
  ASSERT_TRUE(platform::ui::Press(engine, "TutupFuelLimit"));
  Step(120);
  EXPECT_FALSE(Shown(gm()->PanelFuelLimit)) << "shown once at 140";

  // The next frame's burn takes it below 20 and brings up the second offer.
  tank->current = 20.0f;
  beeps = Beeps();
  Step();
  EXPECT_TRUE(Shown(gm()->PanelFuelLimit));
  EXPECT_GE(Beeps(), beeps + 1);
  ASSERT_TRUE(platform::ui::Press(engine, "TutupFuelLimit"));
  // Lower still, but both thresholds have been used up, so no third offer may come.
  tank->current = 10.0f;
  Step(60);
  EXPECT_FALSE(Shown(gm()->PanelFuelLimit)) << "two offers a drive";
}

TEST_F(Fuel, TheOffersCountdownShowsTheFreeFillUpAdOnceAndItsRewardGivesUnlimitedFuel) {
  auto ads = std::make_shared<ReadyAds>();
  RegisterPlayWithAds(ads);
  LoadPlay("PlayWithAds");
  game::FuelSystem* tank = Tank();
  auto* limit = gm()->PanelFuelLimit->GetComponent<game::FuelLimit>();
  ASSERT_NE(limit, nullptr);
  tank->current = 139.0f;
  Step(2);
  ASSERT_TRUE(Shown(gm()->PanelFuelLimit));
  // About four seconds in, the count stands at 1 and the ad must not have been shown. The 70
  // frames that follow cover the last second with some to spare.
  Step(4 * 60);
  EXPECT_EQ(ads->rewardedInterstitial->shown, 0) << "not before the countdown ends";
  EXPECT_EQ(limit->countdownTxt->text, "1");
  Step(70);
  EXPECT_EQ(ads->rewardedInterstitial->shown, 1);
  EXPECT_EQ(limit->countdownTxt->text, "0");
  // The second offer at 20 runs no second countdown.
  gm()->PanelFuelLimit->SetActive(false);
  tank->current = 19.0f;
  // Longer than the whole first countdown, so a second one would have had time to finish and show
  // the ad again.
  Step(8 * 60);
  EXPECT_TRUE(Shown(gm()->PanelFuelLimit));
  EXPECT_EQ(ads->rewardedInterstitial->shown, 1);

  // Called directly in place of an ad watched to its end; the state is checked after a step in
  // which the game can act on it.
  gm()->userEarnedRewardCallback();
  Step();
  EXPECT_TRUE(tank->unlimited);
  EXPECT_FALSE(Shown(gm()->PanelFuelLimit));
  EXPECT_TRUE(Shown(gm()->PanelKontrol));
}

TEST_F(Fuel, ADryTankStopsTheVehiclesInputAndShowsTheEmptyPanelUntilUnlimitedFuel) {
  LoadPlay();
  game::FuelSystem* tank = Tank();
  DriveOff();
  // Less than one frame burns even at idle (0.07 / 60, about 0.0012), so a single step would
  // overshoot. The level must stop at exactly zero and not go negative.
  tank->current = 0.001f;
  Step();
  ASSERT_EQ(tank->current, 0.0f);
  EXPECT_TRUE(Shown(tank->PanelFuelEmpty));
  EXPECT_FALSE(Shown(gm()->PanelKontrol));
  // The gas key is still held, yet nothing reaches the vehicle, frame after frame.
  const auto* vehicle = gm()->vehicleController.get();
  for (int i = 0; i < 120; ++i) {
    // The key event is sent anew each frame to show that the input is held at zero continuously,
    // not cleared just once when the tank ran dry.
    Frame({testing_support::KeyEvent(SDLK_w, true)});
    EXPECT_EQ(game::GameInput::accelAmount, 0.0f);
  }
  EXPECT_EQ(vehicle->throttleInput(), 0.0f);
  const float speed = vehicle->forwardSpeed();
  for (int i = 0; i < 120; ++i) Frame({testing_support::KeyEvent(SDLK_w, true)});
  // Coasting may keep or lose speed but not gain it; the small margin allows for noise in the
  // simulation.
  EXPECT_LE(vehicle->forwardSpeed(), speed + 0.01f) << "the vehicle rolls out";
  // A refill fills the tank but leaves the empty state's panels as they are.
  tank->resetFuel();
  Step();
  EXPECT_NEAR(tank->current, kFullTank, 0.01f);
  EXPECT_TRUE(Shown(tank->PanelFuelEmpty));
  EXPECT_FALSE(Shown(gm()->PanelKontrol));
  // Unlimited fuel is the way out.
  tank->current = 0.0f;
  tank->freeUnlimitedFuel();
  Step(60);
  EXPECT_FALSE(Shown(tank->PanelFuelEmpty));
  EXPECT_TRUE(Shown(gm()->PanelKontrol));
  // Exact equality, unlike after the refill above: with unlimited fuel the running engine takes
  // nothing off during these 60 frames.
  EXPECT_EQ(tank->current, kFullTank);
  EXPECT_FALSE(Shown(tank->fuelText));
  EXPECT_TRUE(Shown(tank->fuelUnlimitedIcon));
  EXPECT_FALSE(Shown(tank->ButtonFuelUnlimited));
}

TEST_F(Fuel, InAStationTheFuelButtonFillsTheTankForTheMissingUnitsRoundedUpAndSinksTheZone) {
  platform::LogCapture log;
  LoadPlay();
  // Entering the zone is what sets FuelPump, shows the button and records the zone in Tanda; the
  // fill-up depends on all of this.
  InStation();
  ASSERT_TRUE(gm()->FuelPump);
  ASSERT_TRUE(Shown(gm()->ButtonFuel));
  GameObject* zone = Zone(1);
  ASSERT_NE(zone, nullptr);
  ASSERT_EQ(gm()->Tanda.get(), zone);
  const float zone_y = zone->transform().position().y;
  Tank()->current = 99.3f;
  ASSERT_TRUE(platform::ui::Press(engine, "ButtonFuel"));
  EXPECT_EQ(Balance(), kStartingBalance - 51) << "50.7 rounded up";
  // No frame runs between the press and this check, so no fuel has been burnt and the level is
  // exactly full.
  EXPECT_EQ(Tank()->current, kFullTank);
  EXPECT_EQ(log.Count(LogLevel::Info, "Fuel Reset"), 1u);
  EXPECT_NEAR(zone->transform().position().y, zone_y - 10.0f, 0.01f);
  // The vehicle leaves the zone because the zone moves away 10 m downward, and the steps let that
  // be noticed. This ends the visit, so the button cannot be pressed again at once.
  Step(10);
  EXPECT_FALSE(gm()->FuelPump) << "the sunk zone lets the vehicle go";
  EXPECT_FALSE(Shown(gm()->ButtonFuel));
  EXPECT_EQ(gm()->refuels, 1);
  EXPECT_EQ(gm()->fuelSpent, 51);
}

TEST_F(Fuel, OutsideAStationTheFuelButtonChargesNothingAndSaysWhy) {
  platform::LogCapture log;
  LoadPlay();
  // With 90 units missing, a fill-up that went through would show in the balance.
  Tank()->current = 60.0f;
  // Never in a station: no station is recorded.
  gm()->TombolIsiBBM();
  EXPECT_EQ(Balance(), kStartingBalance);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Refuel refused: the vehicle stands in no fuel station; nothing was charged"), 1u);
  // Once in a station and out again: the zone last stood in is no station to fill up at.
  InStation();
  // Far enough back along the road to be out of the zone. Tanda may still name the last station,
  // so FuelPump has to decide whether a fill-up is allowed.
  PlaceAt(content::TileFuelStationLayout::kCentreX - 120.0f);
  ASSERT_FALSE(gm()->FuelPump);
  Tank()->current = 60.0f;
  gm()->TombolIsiBBM();
  EXPECT_EQ(Balance(), kStartingBalance);
  EXPECT_EQ(Tank()->current, 60.0f);
  EXPECT_TRUE(log.Contains("Refuel refused: the vehicle stands in no fuel station"));
  EXPECT_EQ(gm()->refuels, 0);
}

TEST_F(Fuel, AFillUpTheMoneyDoesNotCoverOpensTheShopAndChangesNothing) {
  // Set before the scene loads, replacing the 5000 from SetUp. Filling up from 99.3 costs 51, more
  // than these 40.
  PlayerPrefs::SetInt("Currency", 40);
  LoadPlay();
  InStation();
  GameObject* zone = Zone(1);
  const float zone_y = zone->transform().position().y;
  Tank()->current = 99.3f;
  gm()->TombolIsiBBM();
  EXPECT_TRUE(Shown(gm()->ShopBBM));
  EXPECT_EQ(Balance(), 40);
  EXPECT_FLOAT_EQ(Tank()->current, 99.3f);
  // The station stays where it was, so the player can still fill up here after getting money.
  EXPECT_EQ(zone->transform().position().y, zone_y);
}

// A tank larger than 150 must not turn the fill-up into a payment to the player; a full tank
// still costs nothing and still sinks the station.
TEST_F(Fuel, AFillUpNeverCostsLessThanNothing) {
  LoadPlay();
  InStation();
  struct Case {
    float capacity;
    float level;
  };
  GameObject* zone = Zone(1);
  const Vec3 at_the_road = zone->transform().position();
  // The price counts up to 150 whatever the tank holds: at 180 the difference is -30, which must
  // be charged as 0 and not paid out. The second case has a difference of exactly zero.
  for (const Case c : {Case{200.0f, 180.0f}, Case{kFullTank, kFullTank}}) {
    // The previous fill-up sank the zone, so it is raised again, and the steps after it let the
    // vehicle be registered inside once more.
    zone->transform().SetPosition(at_the_road);  // the station as the tile built it
    Step(5);
    ASSERT_TRUE(gm()->FuelPump) << c.capacity;
    Tank()->kapasitas = c.capacity;
    Tank()->current = c.level;
    const float zone_y = zone->transform().position().y;
    gm()->TombolIsiBBM();
    EXPECT_EQ(Balance(), kStartingBalance) << c.capacity;
    // The price goes by 150, but the filling goes by the tank's own capacity, so the larger tank
    // ends at 200.
    EXPECT_EQ(Tank()->current, c.capacity);
    EXPECT_NEAR(zone->transform().position().y, zone_y - 10.0f, 0.01f) << "the station sinks all the same";
  }
  // The cost comes back unrounded, 50.7 here; rounding up to whole money happens when it is
  // charged.
  EXPECT_EQ(game::GameManager::RefuelCost(99.3f), 150.0f - 99.3f);
  EXPECT_EQ(game::GameManager::RefuelCost(180.0f), 0.0f);
}

TEST_F(Fuel, TheUnlimitedFuelButtonShowsTheAdOrTheConnectionWarning) {
  // No ad service: no ad is ever ready.
  LoadPlay();
  ASSERT_TRUE(platform::ui::Press(engine, "ButtonFuelUnlimited"));
  Step();
  ASSERT_TRUE(Shown(Tank()->PanelFuelUnlimited));
  ASSERT_TRUE(platform::ui::Press(engine, "TombolUnlimitedBBMOffer"));
  Step();
  EXPECT_TRUE(Shown(gm()->WarningConnection));
  // The flag marks an ad whose reward is still to come. As none was shown it must stay off, or a
  // later reward of another kind would be taken for this one.
  EXPECT_FALSE(gm()->rewardedfuelunlimited);
  EXPECT_FALSE(Shown(Tank()->PanelFuelUnlimited));
}

TEST_F(Fuel, AWatchedUnlimitedFuelAdKeepsTheTankFullForTheRestOfTheDrive) {
  auto ads = std::make_shared<ReadyAds>();
  RegisterPlayWithAds(ads);
  LoadPlay("PlayWithAds");
  Tank()->current = 90.0f;
  gm()->TombolUnlimitedBBM();
  EXPECT_EQ(ads->rewarded->shown, 1);
  // Set while the ad is showing, so that the reward handler knows what was earned; the handler
  // clears it, so the reward is granted once.
  EXPECT_TRUE(gm()->rewardedfuelunlimited);
  gm()->HandleUserEarnedReward();
  EXPECT_FALSE(gm()->rewardedfuelunlimited);
  EXPECT_TRUE(Tank()->unlimited);
  DriveOff();
  Step(300);
  // Five seconds of driving would normally burn well over a third of a unit, so an exactly full
  // tank shows that nothing is taken off.
  EXPECT_EQ(Tank()->current, kFullTank);
  EXPECT_TRUE(Shown(Tank()->fuelUnlimitedIcon));
  EXPECT_FALSE(Shown(Tank()->fuelText));
}

// Below a third of the tank the autopilot stops at the next station, buys the fill-up and drives
// on; the refill offer it closes.
TEST_F(Fuel, TheAutopilotFillsUpAtTheNextStationOnceBelowAThirdAndDeclinesTheOffer) {
  LoadPlay();
  auto* pilot = engine.CreateGameObject("Autopilot")->AddComponent<game::Autopilot>();
  pilot->centreLine = content::RoadCentreAt;
  // A third of the tank is 50, so the pilot wants fuel from the start. The level is also under
  // 140, which brings up the offer it has to close.
  Tank()->current = 45.0f;
  float level = 0.0f;
  int offer_frames = 0;
  // StepUntil calls this before each step, so it sees every frame once. The level is stored only
  // while no refuel has happened and therefore ends as the last reading before the purchase, from
  // which the price is worked out below.
  ASSERT_TRUE(StepUntil([&] {
    offer_frames += Shown(gm()->PanelFuelLimit);
    if (gm()->refuels == 0) level = Tank()->current;
    return gm()->refuels > 0;
  }, 90 * 60));
  EXPECT_LE(offer_frames, 1) << "the offer is closed at once";
  EXPECT_EQ(gm()->refuels, 1);
  EXPECT_EQ(gm()->fuelSpent, static_cast<int>(std::ceil(150.0f - level)));
  EXPECT_EQ(Balance(), kStartingBalance - gm()->fuelSpent);
  EXPECT_NEAR(Tank()->current, kFullTank, 0.01f);
  // Half the zone's length either side of its centre: it bought the fuel while standing inside.
  EXPECT_NEAR(Where().x, content::TileFuelStationLayout::kCentreX, content::TileFuelStationLayout::kZoneLength * 0.5f);
  Step(10 * 60);
  EXPECT_GT(Where().x, content::TileFuelStationLayout::kCentreX + 50.0f) << "and drives on";
  // With a full tank it has no reason to stop again, so the count stays at one.
  EXPECT_EQ(gm()->refuels, 1);
}

// The fuel gauge and the dashboard may be made before the drive controller makes the vehicle:
// they find it when they first need it.
TEST_F(Fuel, AGaugeMadeBeforeTheVehicleReadsItOnceItIsThere) {
  platform::Ref<game::FuelSystem> early_tank;
  platform::Ref<game::SpeedoMeter> early_meter;
  engine.scenes().Register("PlayGaugesFirst", platform::BuildAtOnce([&](platform::SceneBuild& build) {
                             platform::Engine& e = build.engine();
                             // Both are created before BuildPlayScene, when there is no drive
                             // controller or vehicle to look up. A lookup done only once at
                             // creation would leave them without a vehicle for good.
                             early_tank = e.CreateGameObject("EarlyFuel")->AddComponent<game::FuelSystem>();
                             early_meter = e.CreateGameObject("EarlySpeedo")->AddComponent<game::SpeedoMeter>();
                             content::BuildPlayScene(e);
                           }));
  LoadPlay("PlayGaugesFirst");
  ASSERT_TRUE(early_tank && early_meter);
  const float before = early_tank->current;
  Step(120);
  EXPECT_EQ(early_tank->player.get(), gm()->player.get());
  EXPECT_LT(early_tank->current, before) << "the idling engine burns fuel";
  EXPECT_EQ(early_meter->vehicleController.get(), gm()->vehicleController.get());
  // Equal to the last bit, as the meter copies the controller's value in the same frame.
  EXPECT_EQ(early_meter->currentRPM, gm()->vehicleController->engineRpm());
}

}  // namespace
}  // namespace drive_testing
