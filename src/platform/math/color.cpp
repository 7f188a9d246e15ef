/*
 * Converts colours between packed integers with 8 bits per channel, hex text and float channels.
 * Text is folded into an integer first and then unpacked like any other packed value, so both
 * inputs give the same colour.
 */
#include "platform/math/color.hpp"

#include <cmath>

#include "platform/math/scalar.hpp"

namespace platform::math {
namespace {

float Channel(std::uint32_t value, int shift) {
  return static_cast<float>((value >> shift) & 0xFFu) / 255.0f;
}

std::uint32_t ChannelBits(float channel) {
  // Rounding rather than truncating keeps the error within half a step: 0.5 becomes 127.5 and
  // packs as 128. NaN clamps to 0.
  return static_cast<std::uint32_t>(std::lround(Clamp01(channel) * 255.0f));
}

}  // namespace

Color ColorFromHex(std::uint32_t rgb) {
  return {Channel(rgb, 16), Channel(rgb, 8), Channel(rgb, 0), 1.0f};
}

Color ColorFromHexRgba(std::uint32_t rgba) {
  return {Channel(rgba, 24), Channel(rgba, 16), Channel(rgba, 8), Channel(rgba, 0)};
}

std::optional<Color> ParseColor(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : text) {
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    // Eight digits of 4 bits fill value exactly, so the length check above keeps this shift from
    // losing digits.
    value = (value << 4) | digit;
  }
  return text.size() == 6 ? ColorFromHex(value) : ColorFromHexRgba(value);
}

std::uint32_t ColorToHexRgba(const Color& color) {
  return (ChannelBits(color.r) << 24) | (ChannelBits(color.g) << 16) | (ChannelBits(color.b) << 8) |
         ChannelBits(color.a);
}

}  // namespace platform::math
