/*
 * Turns a JSON settings file into a set of addresses and hands single addresses to the browser.
 * Load passes the file's text to Parse, with empty text standing in for a file that could not be
 * read, so both cases share one path. Current runs Load on its first call and keeps the result
 * until the program ends.
 */
#include "drive/outside_links.hpp"

#include <nlohmann/json.hpp>

#include "platform/files/assets_folder.hpp"
#include "platform/files/json_limits.hpp"
#include "platform/log/log.hpp"
#include "platform/services/url_opener.hpp"

namespace game {

OutsideLinks OutsideLinks::Load(const std::filesystem::path& path) {
  return Parse(platform::ReadJsonFile(path).value_or(""), path.string());
}

OutsideLinks OutsideLinks::Parse(std::string_view contents, const std::string& path) {
  const nlohmann::json json = platform::ParseJsonWithinLimits(contents, path);
  OutsideLinks links;
  if (!json.is_object()) {
    platform::Log::Warning("Outside links: {} is missing or not a JSON object; no links", path);
    return links;
  }
  // An absent key or a non-string value such as 42 gives an empty string, so one bad entry leaves
  // the others usable; get<std::string>() on a number would throw.
  auto text = [&](const char* key) { return json.contains(key) && json[key].is_string() ? json[key].get<std::string>() : ""; };
  links.photos = text("photos");
  links.videos = text("videos");
  links.website = text("website");
  links.store = text("store");
  links.privacyPolicy = text("privacyPolicy");
  links.moreGames = text("moreGames");
  links.ratePrefix = text("ratePrefix");
  links.applicationId = text("applicationId");
  links.consentService = text("consentService");
  return links;
}

bool OutsideLinks::Open(const std::string& url, platform::GameObject* warning) {
  if (platform::UrlOpener::Open(url)) return true;
  platform::Log::Warning("Outside links: could not open '{}' in the browser", url);
  if (warning) warning->SetActive(true);
  return false;
}

const OutsideLinks& OutsideLinks::Current() {
  static const OutsideLinks links = Load(platform::AssetsFolder() / "links.json");
  return links;
}

}  // namespace game
