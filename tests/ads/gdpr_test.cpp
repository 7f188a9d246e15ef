/*
 * Checks how an answer about the player's region, fetched over HTTP, decides whether the privacy
 * panel is shown. A loopback server plays one behaviour at a time, PrivacyPolicy starts the query,
 * and the answer arrives through the main thread queue, so a test has to pump that queue before it
 * reads IsEEA. The answer, the query address and the limits are static state that outlives a
 * component, which is why the fixture sets or clears them around its tests. An unclear or failed
 * answer counts as inside the region.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads/gdpr.hpp"
#include "platform/audio/main_thread_queue.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/services/http_get.hpp"
#include "support/headless_engine.hpp"
#include "support/loopback_http.hpp"

namespace {

using Behaviour = testing_support::LoopbackHttp::Behaviour;
using platform::PlayerPrefs;

// Parsed alone this body means outside, so a row that serves it and still ends inside shows that
// the server's behaviour decided, not the text.
constexpr const char* kOutside = "{\"is_request_in_eea_or_unknown\": false}";

class Consent : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    PlayerPrefs::InstallMemoryStore();
    game::GDPR::ResetForTests();
    // The size test reads maxBodyBytes back from here for its expected log line, so the numbers
    // can change without touching that test.
    game::GDPR::limits = {300, 600, 4096};
  }
  void TearDown() override {
    // The order matters: requests finish first, then what they queued is run, and only then is the
    // answer cleared. Clearing earlier would let a late answer land in the next test's state.
    platform::HttpGet::JoinAll();
    platform::MainThreadQueue::Main().RunPending();
    game::GDPR::ResetForTests();
    game::GDPR::SetQueryUrl("");
  }

  // A consent component with its (hidden) panel, as the menu builds it.
  game::GDPR* MakeGdpr() {
    auto* gdpr = engine.CreateGameObject("GDPR")->AddComponent<game::GDPR>();
    platform::GameObject* panel = engine.CreateGameObject("PanelPrivacy");
    panel->SetActive(false);
    gdpr->PanelPrivacy = panel;
    return gdpr;
  }
  // Frames until the answer is in.
  void AwaitAnswer() {
    // IsEEA is an empty optional until an answer is in, so the loop asks whether there is a value,
    // not what it is. 2000 rounds of 2 ms wait at least four seconds before giving up.
    for (int i = 0; i < 2000 && !game::GDPR::IsEEA(); ++i) {
      platform::MainThreadQueue::Main().RunPending();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(game::GDPR::IsEEA().has_value());
  }
};

// Whitespace after the marker is skipped and letter case counts, so "False" is not a match. A body
// that ends before the word counts as inside.
TEST(ConsentAnswer, OnlyFalseAfterTheMarkerPlacesThePlayerOutside) {
  const struct {
    const char* body;
    bool inside;
  } cases[] = {
      {"{\"is_request_in_eea_or_unknown\": false}", false},
      {"{\"is_request_in_eea_or_unknown\":\n\tfalse}", false},
      {"{\"is_request_in_eea_or_unknown\":true}", true},
      {"{\"is_request_in_eea_or_unknown\": False}", true},
      {"{\"other\": false}", true},
      {"", true},
      {"{\"is_request_in_eea_or_unknown\":", true},
      {"{\"is_request_in_eea_or_unknown\":   ", true},
  };
  for (const auto& c : cases) EXPECT_EQ(game::GDPR::ParseAnswer(c.body), c.inside) << c.body;
}

TEST_F(Consent, EachServerBehaviourDecidesThePanel) {
  const struct {
    Behaviour behaviour;
    const char* body;
    bool inside;
  } cases[] = {
      {Behaviour::kAnswer, kOutside, false},
      {Behaviour::kAnswer, "{\"is_request_in_eea_or_unknown\":", true},
      // The success marker in the body of an error status is not an answer.
      {Behaviour::kErrorStatus, kOutside, true},
      {Behaviour::kOversized, kOutside, true},
      {Behaviour::kSlow, kOutside, true},
      {Behaviour::kNever, kOutside, true},
  };
  for (const auto& c : cases) {
    // Without this the answer cached by the previous row would decide the panel and the new server
    // would not be asked.
    game::GDPR::ResetForTests();
    testing_support::LoopbackHttp server(c.behaviour, c.body, 500);
    game::GDPR::SetQueryUrl(server.Url());
    game::GDPR* gdpr = MakeGdpr();
    platform::LogCapture log;
    gdpr->PrivacyPolicy();
    EXPECT_FALSE(gdpr->PanelPrivacy->activeSelf()) << "the panel waits for the answer";
    AwaitAnswer();
    EXPECT_EQ(*game::GDPR::IsEEA(), c.inside) << static_cast<int>(c.behaviour);
    EXPECT_EQ(gdpr->PanelPrivacy->activeSelf(), c.inside) << static_cast<int>(c.behaviour);
    EXPECT_TRUE(log.Contains(c.inside ? "from EEA: True" : "from EEA: False"));
    // Both objects go before the next row builds its own, so Find does not meet two panels of the
    // same name.
    engine.Destroy(&gdpr->gameObject());
    engine.Destroy(engine.Find("PanelPrivacy"));
    Step();
    platform::HttpGet::JoinAll();
  }
}

// The body stops at the limit, before it is read: the line names the address and the limit.
TEST_F(Consent, AnAnswerPastTheSizeLimitIsRefusedNamingTheAddressAndTheLimit) {
  testing_support::LoopbackHttp server(Behaviour::kOversized, kOutside);
  game::GDPR::SetQueryUrl(server.Url());
  game::GDPR* gdpr = MakeGdpr();
  platform::LogCapture log;
  gdpr->PrivacyPolicy();
  AwaitAnswer();
  EXPECT_TRUE(*game::GDPR::IsEEA());
  EXPECT_TRUE(log.Contains("Consent status could not be read from " + server.Url() + ": the answer is larger than " +
                           std::to_string(game::GDPR::limits.maxBodyBytes) + " bytes"));
}

TEST_F(Consent, AskedOncePerProcessEvenAfterAFailure) {
  testing_support::LoopbackHttp server(Behaviour::kErrorStatus, "", 503);
  game::GDPR::SetQueryUrl(server.Url());
  MakeGdpr()->PrivacyPolicy();
  AwaitAnswer();
  game::GDPR* second = MakeGdpr();
  second->PrivacyPolicy();
  EXPECT_TRUE(second->PanelPrivacy->activeSelf()) << "the cached answer decides at once";
  // Waits out a request that might still be running, so that a second one could not arrive after
  // the count is read.
  platform::HttpGet::JoinAll();
  EXPECT_EQ(server.requests(), 1);
}

TEST_F(Consent, AcceptedPolicyKeepsThePanelClosed) {
  game::GDPR::SetQueryUrl("");  // no address: treated as inside
  game::GDPR* gdpr = MakeGdpr();
  gdpr->PrivacyPolicy();
  AwaitAnswer();
  EXPECT_TRUE(gdpr->PanelPrivacy->activeSelf());
  platform::LogCapture log;
  gdpr->AcceptPrivacyPolicy();
  EXPECT_EQ(PlayerPrefs::GetInt("Policy"), 1);
  EXPECT_FALSE(gdpr->PanelPrivacy->activeSelf());
  EXPECT_TRUE(log.Contains("Privacy Policy  Accepted"));
  // The cached answer still says inside, so only the stored Policy value of 1 can keep this new
  // panel closed.
  game::GDPR* next = MakeGdpr();
  next->PrivacyPolicy();
  EXPECT_FALSE(next->PanelPrivacy->activeSelf());
}

TEST_F(Consent, AnAnswerAfterTheMenuWasLeftIsDropped) {
  testing_support::LoopbackHttp server(Behaviour::kAnswer, "{}");
  game::GDPR::SetQueryUrl(server.Url());
  game::GDPR* gdpr = MakeGdpr();
  gdpr->PrivacyPolicy();
  // Destroyed before the queue is pumped, so the answer arrives when its component is already
  // gone. The body has no marker, hence the expected answer of inside.
  engine.Destroy(&gdpr->gameObject());
  Step();
  AwaitAnswer();
  EXPECT_TRUE(*game::GDPR::IsEEA()) << "the answer is still kept for the process";
}

}  // namespace
