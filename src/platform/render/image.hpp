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
/// Reads and decodes an image file within the size limits; nothing (and one log line) otherwise.
std::optional<Image> LoadImageFile(const std::filesystem::path& path);
/// Writes the image as a PNG file; false (and one log line) when it cannot be written.
bool WritePng(const std::filesystem::path& path, const Image& image);
/// A copy scaled down so that its longer side is at most `maxSide` (unchanged if already smaller).
Image ShrinkToFit(const Image& image, int maxSide);
/// Reverses the order of the rows (GL reads pixels bottom row first).
void FlipRows(Image& image);

}  // namespace platform
