/*
 * Finds out whether the player falls under the EEA's privacy rules and shows the policy panel
 * accordingly. The first component to ask starts one web request; those that ask before the reply
 * wait in a shared list, and later ones use the stored answer. A failed request or an unclear
 * reply counts as EEA, so doubt leads to the panel rather than past it.
 */
#include "ads/gdpr.hpp"

#include <cctype>
#include <vector>

#include "controls/snd_player.hpp"
#include "drive/outside_links.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/services/http_get.hpp"

namespace game {
namespace {

constexpr const char* kPolicyKey = "Policy";

struct Consent {
  // Empty means no reply yet, which is different from false.
  std::optional<bool> answer;  // m_isGDPRApplicable
  bool asked = false;
  // Components waiting for the answer; one that was destroyed meanwhile reads as nothing.
  std::vector<platform::Ref<GDPR>> waiting;
  std::optional<std::string> url;
};

// One record for all GDPR components, so the answer outlasts the component that asked for it.
Consent& State() {
  static Consent consent;
  return consent;
}

}  // namespace

const std::optional<bool>& GDPR::IsEEA() { return State().answer; }

bool GDPR::ParseAnswer(std::string_view body) {
  const std::size_t at = body.find(kMarker);
  if (at == std::string_view::npos) return true;
  const std::size_t after = at + kMarker.size();
  if (after >= body.size()) return true;
  // Only a value starting with lower-case "false" after optional white space means not EEA;
  // "False", "0" or "null" all count as EEA.
  std::string_view rest = body.substr(after);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
  return !rest.starts_with("false");
}

void GDPR::SetQueryUrl(std::string url) { State().url = std::move(url); }

// An address given to SetQueryUrl stays in force.
void GDPR::ResetForTests() {
  State().answer.reset();
  State().asked = false;
  State().waiting.clear();
}

void GDPR::PrivacyPolicy() {
  Consent& state = State();
  if (state.answer) {
    Decide(*state.answer);
    return;
  }
  // Queued before the check below, so a component arriving while the request is under way still
  // gets its answer.
  state.waiting.emplace_back(this);
  if (state.asked) return;
  state.asked = true;
  const std::string url = state.url ? *state.url : OutsideLinks::Current().consentService;
  // The callback captures no component, as the one that asked may be gone by then; the waiting
  // references cover that.
  platform::HttpGet::Start(url, [url](const platform::HttpResult& result) {
    Consent& s = State();
    if (result.ok) {
      s.answer = ParseAnswer(result.body);
    } else if (result.status == 0 && result.error == "no address is set") {
      // A build without a consent service: expected, so not a warning.
      platform::Log::Info("Consent status: no service address is set (links.json consentService)");
      s.answer = true;
    } else {
      platform::Log::Warning("Consent status could not be read from {}: {}", url, result.error);
      // Stored like a real answer, so a failure is not retried.
      s.answer = true;
    }
    std::vector<platform::Ref<GDPR>> waiting;
    waiting.swap(s.waiting);
    for (const platform::Ref<GDPR>& gdpr : waiting) {
      if (GDPR* g = gdpr.get()) g->Decide(*s.answer);
    }
  }, limits);
}

// A false answer leaves the panel as it stands, neither shown nor hidden.
void GDPR::Decide(bool isEEA) {
  if (isEEA) {
    if (platform::PlayerPrefs::GetInt(kPolicyKey) == 1) {
      if (PanelPrivacy) PanelPrivacy->SetActive(false);
      platform::Log::Info("Privacy Policy  Accepted");
    } else if (PanelPrivacy) {
      PanelPrivacy->SetActive(true);
    }
  }
  platform::Log::Info("from EEA: {}", isEEA ? "True" : "False");
}

void GDPR::AcceptPrivacyPolicy() {
  platform::PlayerPrefs::SetInt(kPolicyKey, 1);
  if (PanelPrivacy) PanelPrivacy->SetActive(false);
  platform::Log::Info("Privacy Policy  Accepted");
  SndPlayer::playClick();
}

void GDPR::TombolPrivacyPolicy() {
  OutsideLinks::Open(OutsideLinks::Current().privacyPolicy, WarningBrowser.get());
  SndPlayer::playClick();
}

}  // namespace game
