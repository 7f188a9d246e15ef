#pragma once

#include <memory>

#include "platform/engine/engine.hpp"
#include "platform/render/texture.hpp"

namespace content {

/// Frames across and down the strobe lamps' emission sheet.
inline constexpr int kStrobeSheetColumns = 4;
inline constexpr int kStrobeSheetRows = 2;

/// The strobe lamps' emission sheet, made once per engine: 4 × 2 frames of a light bar of four
/// segments, each frame lighting other segments (one at a time across, then pairs, all, none).
std::shared_ptr<platform::Texture> StrobeSheet(platform::Engine& engine);

}  // namespace content
