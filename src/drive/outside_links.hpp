#pragma once

#include <filesystem>
#include <string>

namespace game {

/// The outside pages the game links to: settings in assets/links.json, not code.
struct OutsideLinks {
  std::string photos;  // the photo-sharing profile
  std::string videos;  // the video channel
  std::string website;
  std::string store;
  std::string privacyPolicy;

  /// Reads the links; a missing or malformed file logs one line and gives no links.
  static OutsideLinks Load(const std::filesystem::path& path);
  /// The links of the assets folder, read once.
  static const OutsideLinks& Current();
};

}  // namespace game
