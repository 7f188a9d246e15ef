#pragma once

// Lays text out in a box: lines broken at newlines (and at spaces when wrapping), each line
// aligned left, centred or right, the block aligned top, middle or bottom. Output quads are in
// pixels with y down, relative to the box's top-left corner.

#include <string_view>
#include <vector>

#include "platform/math/vector.hpp"
#include "platform/text/font.hpp"

namespace platform::text {

enum class HorizontalAlign { kLeft, kCenter, kRight };
enum class VerticalAlign { kTop, kMiddle, kBottom };

struct LayoutOptions {
  float pixelSize = 14.0f;
  HorizontalAlign horizontal = HorizontalAlign::kLeft;
  VerticalAlign vertical = VerticalAlign::kTop;
  /// Break lines at spaces so that none is wider than the box.
  bool wrap = true;
  /// Multiplies the font's line height.
  float lineSpacing = 1.0f;
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  Vec2 size{0.0f};  // width of the widest line, height of all lines
  int lines = 0;
};

/// Lays out UTF-8 text in a box of boxSize pixels.
TextLayout LayoutText(Font& font, std::string_view utf8, Vec2 boxSize, const LayoutOptions& options);

}  // namespace platform::text
