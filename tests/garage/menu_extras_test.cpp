#include <gtest/gtest.h>

#include "ads/gdpr.hpp"
#include "garage/menu_fixture.hpp"
#include "platform/audio/main_thread_queue.hpp"
#include "platform/services/http_get.hpp"
#include "platform/services/wall_clock.hpp"
#include "support/loopback_http.hpp"

namespace {

class MenuExtras : public garage_testing::MenuScene {
 protected:
  void SetUp() override {
    MenuScene::SetUp();
    game::GDPR::ResetForTests();
    game::GDPR::limits = {300, 600, 4096};
  }
  // Frames with the main-thread queue run, as the audio system runs it in the game.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      platform::MainThreadQueue::Main().RunPending();
      Step();
    }
  }
  void TearDown() override {
    platform::HttpGet::JoinAll();
    platform::MainThreadQueue::Main().RunPending();
    game::GDPR::ResetForTests();
    game::GDPR::SetQueryUrl("");
    platform::WallClock::Set({});
    MenuScene::TearDown();
  }
};

TEST_F(MenuExtras, TheMenuStartsAtOnceWhileTheConsentServiceNeverAnswers) {
  testing_support::LoopbackHttp server(testing_support::LoopbackHttp::Behaviour::kNever, "");
  game::GDPR::SetQueryUrl(server.Url());
  OpenMenu();
  EXPECT_TRUE(menu().started());
  EXPECT_FALSE(Shown("PanelPrivacy")) << "no panel before the answer";
  EXPECT_FALSE(game::GDPR::IsEEA().has_value());
  // Leaving the menu before the answer: it is dropped without harm.
  engine.scenes().LoadAsync("Play");
  for (int i = 0; i < 600 && !Loaded("Play"); ++i) Step();
  platform::HttpGet::JoinAll();
  Frames(2);
  EXPECT_TRUE(game::GDPR::IsEEA().value_or(false));
}

TEST_F(MenuExtras, AnUnreachableServiceShowsThePrivacyPanelUntilAccepted) {
  game::GDPR::SetQueryUrl("http://127.0.0.1:1/getconfig/pubvendors");
  OpenMenu();
  for (int i = 0; i < 600 && !Shown("PanelPrivacy"); ++i) Frames(1);
  ASSERT_TRUE(Shown("PanelPrivacy"));
  EXPECT_TRUE(Press("AcceptPrivacyPolicy"));
  Step();
  EXPECT_FALSE(Shown("PanelPrivacy"));
  EXPECT_EQ(platform::PlayerPrefs::GetInt("Policy"), 1);
}

TEST_F(MenuExtras, SpendingBothGiftsStartsTheCountdownAndTheNoGiftWarning) {
  platform::WallClock::Set([] { return platform::WallTime{1'000'000, 36000}; });
  game::GDPR::SetQueryUrl("");
  OpenMenu();
  EXPECT_EQ(TextOf("giftNumber"), "2");
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(Press("giftButton"));
    Step();
    ASSERT_TRUE(Press("TombolAmbilGift"));  // taken: the gift stays spent
    Step();
    // No video in tests: the connection warning answers the take.
    ASSERT_TRUE(Press("TutupWarningConnection"));
    Step();
  }
  EXPECT_FALSE(Shown("giftButton"));
  Step(2);
  EXPECT_EQ(TextOf("tampilJam"), "29:59");
  EXPECT_EQ(menu().counter, 0);
  // Not enough money now opens the no-gift warning instead of the shop.
  platform::PlayerPrefs::SetInt("Currency", 1);
  for (int i = 0; i < 10 && menu().ID == 0; ++i) menu().NextCar();
  menu().BuyCar();
  Step();
  EXPECT_TRUE(Shown("warningPanel"));
  EXPECT_FALSE(Shown("Shop"));
  // Half an hour later the gifts are back.
  platform::WallClock::Set([] { return platform::WallTime{1'000'000 + 1800, 37800}; });
  Step(2);
  EXPECT_TRUE(Shown("giftButton"));
  EXPECT_EQ(TextOf("giftNumber"), "2");
  EXPECT_EQ(menu().counter, 2);
}

}  // namespace
