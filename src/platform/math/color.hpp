#pragma once

// Named colours and colour parsing. Color is Vec4 (r, g, b, a in 0..1), so Lerp and
// LerpUnclamped of vector.hpp blend colours too.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/math/vector.hpp"

namespace platform::math {

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color kCyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kMagenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color kGray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

/// Opaque colour from 0xRRGGBB (bits above the low 24 are ignored).
Color ColorFromHex(std::uint32_t rgb);
/// Colour from 0xRRGGBBAA.
Color ColorFromHexRgba(std::uint32_t rgba);
/// Colour from text "RRGGBB" or "RRGGBBAA", with or without a leading '#'; nothing if malformed.
std::optional<Color> ParseColor(std::string_view text);

/// Colour as 0xRRGGBBAA, each channel clamped to 0..1 and rounded to 8 bits.
std::uint32_t ColorToHexRgba(const Color& color);

}  // namespace platform::math
