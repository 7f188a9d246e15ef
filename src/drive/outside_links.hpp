#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/game_object.hpp"

namespace game {

/// The outside pages the game links to: settings in assets/links.json, not code.
struct OutsideLinks {
  std::string photos;  // the photo-sharing profile
  std::string videos;  // the video channel
  std::string website;
  std::string store;
  std::string privacyPolicy;
  std::string moreGames;      // the store page of the maker's other games
  std::string ratePrefix;     // the store's rating address, followed by an application id
  std::string applicationId;  // this game's id in the store
  std::string consentService; // the ad network's consent-status address; empty: none asked

  /// The store's rating page of this game: `ratePrefix` + `applicationId` (empty without a prefix).
  std::string RatePage() const { return ratePrefix.empty() ? std::string() : ratePrefix + applicationId; }

  /// Hands `url` to the system browser; when that fails (no browser, an address it refuses)
  /// shows `warning` so the player knows nothing will open. Returns whether it was handed on.
  static bool Open(const std::string& url, platform::GameObject* warning);

  /// Reads the links; a missing or malformed file logs one line and gives no links.
  static OutsideLinks Load(const std::filesystem::path& path);
  /// The same, from the text of such a file (`path` names it in the log).
  static OutsideLinks Parse(std::string_view text, const std::string& path);
  /// The links of the assets folder, read once.
  static const OutsideLinks& Current();
};

}  // namespace game
