/*
 * Turns the ad settings file into a Config one field at a time, so a bad value costs only its own
 * field. Load hands the file's text to Parse, which starts from the defaults and overwrites what
 * it can use. Current keeps the first result for the life of the process, so later edits to the
 * file have no effect until a restart.
 */
#include "ads/config.hpp"


#include <nlohmann/json.hpp>

#include "platform/files/assets_folder.hpp"
#include "platform/files/json_limits.hpp"
#include "platform/log/log.hpp"

namespace game {

Config Config::Load(const std::filesystem::path& path) {
  // An unreadable file becomes empty text, leaving Parse to deal with it.
  return Parse(platform::ReadJsonFile(path).value_or(""), path.string());
}

Config Config::Parse(std::string_view contents, const std::string& path) {
  const nlohmann::json json = platform::ParseJsonWithinLimits(contents, path);
  Config config;
  if (!json.is_object()) {
    platform::Log::Warning("Ads: {} is missing or not a JSON object; no ad unit is set, so no ad loads", path);
    return config;
  }
  // A missing or non-string entry silently becomes an empty string. Presence is checked first
  // because indexing a const JSON object needs an existing key.
  auto text = [&](const nlohmann::json& from, const char* key) {
    return from.contains(key) && from[key].is_string() ? from[key].get<std::string>() : std::string();
  };
  if (json.contains("units") && json["units"].is_object()) {
    const nlohmann::json& units = json["units"];
    config.Interstitial = text(units, "Interstitial");
    config.Rewarded = text(units, "Rewarded");
    config.RewardedInterstitial = text(units, "RewardedInterstitial");
    config.AppOpen = text(units, "AppOpen");
  }
  config.keyword = text(json, "keyword");

  platform::HouseAdSettings& house = config.houseNetwork;
  if (json.contains("houseNetwork") && json["houseNetwork"].is_object()) {
    const nlohmann::json& h = json["houseNetwork"];
    auto number = [&](const char* key, float low, float high, float& out) {
      if (!h.contains(key)) return;
      // The type is tested before the value is read, since converting a string to a number would
      // throw. Limits are inclusive, and a value outside them is refused rather than clamped: 75
      // for loadSeconds keeps the default, not 60.
      if (!h[key].is_number() || h[key].get<double>() < low || h[key].get<double>() > high) {
        platform::Log::Warning("Ads: houseNetwork.{} in {} is not a number from {} to {}; keeping {}", key, path,
                               low, high, out);
        return;
      }
      out = h[key].get<float>();
    };
    if (h.contains("offline") && h["offline"].is_boolean()) house.offline = h["offline"].get<bool>();
    number("loadSeconds", 0.0f, 60.0f, house.loadSeconds);
    number("closeAfterSeconds", 0.0f, 60.0f, house.closeAfterSeconds);
    float low = static_cast<float>(house.rewardedSecondsMin);
    float high = static_cast<float>(house.rewardedSecondsMax);
    number("rewardedSecondsMin", 0.0f, 120.0f, low);
    number("rewardedSecondsMax", 0.0f, 120.0f, high);
    // Compared only after both are read, because a minimum from the file can exceed a default
    // maximum. A minimum of 90 with a maximum of 30 gives 90 for both.
    if (high < low) {
      platform::Log::Warning("Ads: houseNetwork.rewardedSecondsMax in {} is below the minimum; using the minimum",
                             path);
      high = low;
    }
    // The casts drop fractions, so 12.9 becomes 12; the order of the two survives that.
    house.rewardedSecondsMin = static_cast<int>(low);
    house.rewardedSecondsMax = static_cast<int>(high);
  }
  return config;
}

const Config& Config::Current() {
  static const Config config = Load(platform::AssetsFolder() / "ads.json");
  return config;
}

}  // namespace game
