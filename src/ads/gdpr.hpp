#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/services/http_get.hpp"

namespace game {

/// The privacy-consent panel: players the ad network's consent-status service places in the
/// European Economic Area (or whom it cannot place) see it until they accept the policy.
/// The service is asked once per process, in the background: the menu opens at once and the
/// panel shows when the answer arrives.
class GDPR : public platform::Behaviour {
 public:
  /// The privacy panel.
  platform::Ref<platform::GameObject> PanelPrivacy;
  /// Shown when the policy page could not be handed to the browser.
  platform::Ref<platform::GameObject> WarningBrowser;

  /// The marker in the service's answer: the key and its closing quote and colon.
  static constexpr std::string_view kMarker = "is_request_in_eea_or_unknown\":";

  /// The cached answer: empty until the service has answered (or failed).
  static const std::optional<bool>& IsEEA();
  /// Reads an answer of the service: true (inside the area) unless the marker is followed,
  /// after white space, by "false".
  static bool ParseAnswer(std::string_view body);
  /// The consent-status address (a setting in assets/links.json); tests set their own.
  static void SetQueryUrl(std::string url);
  /// Time-outs and size limit of the request (a small plain-text answer).
  static inline platform::HttpLimits limits{5000, 8000, 16 * 1024};
  /// Forgets the answer, as in a fresh process (tests).
  static void ResetForTests();

  /// Shows the panel once the answer says so and the policy has not been accepted.
  void PrivacyPolicy();
  /// The accept button: remembers the acceptance and closes the panel.
  void AcceptPrivacyPolicy();
  /// The policy button: opens the privacy-policy page.
  void TombolPrivacyPolicy();

 private:
  void Decide(bool isEEA);
};

}  // namespace game
