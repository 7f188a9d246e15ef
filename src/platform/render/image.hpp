#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

/// Pixels in memory: rows top first, four bytes (r, g, b, a) per pixel.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
};

/// Largest image side and file size accepted when loading pictures.
inline constexpr int kMaxImageSide = 4096;
inline constexpr std::uintmax_t kMaxImageFileBytes = 32u * 1024u * 1024u;

/// Decodes PNG or JPEG bytes; nothing (and one log line naming `label`) when they are
/// not a whole image or exceed 4096×4096.
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::string_view label);
/// Largest picture from outside the game (a player's own PNG): at most 4096 × 4096 pixels in
/// all (64 MB once decoded, which a phone holds for the moment it takes to shrink it), and no
/// side over 8192. A 12-megapixel camera picture (4000 × 3000) fits.
inline constexpr std::uint64_t kMaxOwnPicturePixels = 4096ull * 4096ull;
inline constexpr int kMaxOwnPictureSide = 8192;

/// Why a picture from outside the game was refused.
enum class PictureProblem { kNone, kNotPng, kTooLarge, kDamaged };

/// A decoded picture from outside the game, or why there is none.
struct OwnPicture {
  std::optional<Image> image;
  PictureProblem problem = PictureProblem::kNone;
};

/// Decodes the bytes of a PNG from outside the game with libpng: the size its header claims is
/// checked against the limits above before any pixel is decoded. Refused (one log line naming
/// `label` and the limit) when it is not a PNG, too large, truncated or damaged.
OwnPicture DecodeOwnPng(std::span<const std::uint8_t> bytes, std::string_view label);
/// The same, read straight from the file (no copy of it is held); kDamaged also when it cannot
/// be opened.
OwnPicture ReadOwnPng(const std::filesystem::path& path);

/// Reads and decodes an image file within the size limits; nothing (and one log line) otherwise.
std::optional<Image> LoadImageFile(const std::filesystem::path& path);
/// Writes the image as a PNG file; false (and one log line) when it cannot be written.
bool WritePng(const std::filesystem::path& path, const Image& image);
/// A copy scaled down so that its longer side is at most `maxSide` (unchanged if already smaller).
Image ShrinkToFit(const Image& image, int maxSide);
/// Hands memory freed by a replaced big picture back to the system. The C library keeps freed
/// blocks for reuse, so without this each livery change would leave the one before it resident.
void ReturnFreedPictureMemory();
/// Reverses the order of the rows (GL reads pixels bottom row first).
void FlipRows(Image& image);

}  // namespace platform
