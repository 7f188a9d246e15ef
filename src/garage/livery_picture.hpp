#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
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

/// Reads the PNG at `path` for a livery: refused when missing, over 16 MB, not a PNG, over
/// 4096 × 4096 pixels or damaged; brought down to 1024 pixels on its longer side.
LiveryPicture ReadLiveryPicture(const std::string& path);
/// The same for the file's bytes already read (`path` names it in the log and the texture);
/// the fuzz target's way in.
LiveryPicture DecodeLiveryPicture(std::span<const std::uint8_t> bytes, const std::string& path);

/// What the in-game picture browser lists in `folder`: its subfolders, then its PNG files (any
/// case of ".png"), each group by name; hidden entries are left out. Nothing when the folder
/// cannot be read.
std::vector<platform::PickerEntry> ListPictures(const std::filesystem::path& folder);

}  // namespace game
