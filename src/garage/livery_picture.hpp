#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture.hpp"
#include "platform/services/file_picker.hpp"

namespace game {

/// Largest own picture accepted as a livery, and the longer side it is brought down to.
inline constexpr std::uintmax_t kMaxLiveryPictureBytes = 16u * 1024u * 1024u;
inline constexpr int kLiveryPictureSide = 1024;

/// An own picture read for a livery: its texture, or why there is none (a line for the player).
struct LiveryPicture {
  std::shared_ptr<platform::Texture> texture;
  std::string problem;
};

/// Reads the PNG or JPEG at `path` for a livery: refused when missing, over 16 MB or not a
/// picture; brought down to 1024 pixels on its longer side.
LiveryPicture ReadLiveryPicture(const std::string& path);

/// What the in-game picture browser lists in `folder`: its subfolders, then its PNG and JPEG
/// files (any case of ".png", ".jpg", ".jpeg"), each group by name; hidden entries are left
/// out. Nothing when the folder cannot be read.
std::vector<platform::PickerEntry> ListPictures(const std::filesystem::path& folder);

}  // namespace game
