/*
 * Breaks text into lines, places them in a box and collects the glyph quads of all lines in one
 * list. LayoutText first asks BreakLines for views into the caller's text, so nothing is copied
 * and that text must stay alive during the call. It then uses the line count to find the block's
 * height and top, and measures each line again to align it horizontally.
 */
#include "platform/text/text_layout.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform::text {
namespace {

// Splits text into lines at newlines, then at spaces where a line would be wider than maxWidth.
std::vector<std::string_view> BreakLines(Font& font, std::string_view text, float size, float maxWidth, bool wrap) {
  // The loop condition uses <= so that empty text still gives one empty line, and text ending in a
  // newline gives an empty last line.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view paragraph = text.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    if (!wrap || font.MeasureWidth(paragraph, size) <= maxWidth) {
      lines.push_back(paragraph);
    } else {
      std::size_t lineStart = 0;
      std::size_t lastBreak = std::string_view::npos;
      // Greedy wrap that tests only at spaces and at the paragraph's end. With room for five
      // equal-width characters, "aa bb cc" fits up to "aa bb", is too wide at the end, and so
      // breaks at the second space. A single word wider than the box stays whole, since there is
      // no earlier space to break at.
      for (std::size_t i = 0; i <= paragraph.size(); ++i) {
        if (i < paragraph.size() && paragraph[i] != ' ') continue;
        const std::string_view candidate = paragraph.substr(lineStart, i - lineStart);
        if (font.MeasureWidth(candidate, size) > maxWidth && lastBreak != std::string_view::npos) {
          lines.push_back(paragraph.substr(lineStart, lastBreak - lineStart));
          lineStart = lastBreak + 1;
        }
        lastBreak = i;
      }
      lines.push_back(paragraph.substr(lineStart));
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace

TextLayout LayoutText(Font& font, std::string_view utf8, Vec2 boxSize, const LayoutOptions& options) {
  TextLayout layout;
  const float size = options.pixelSize;
  const LineMetrics metrics = font.Metrics(size);
  const float lineHeight = metrics.lineHeight() * options.lineSpacing;
  const auto lines = BreakLines(font, utf8, size, boxSize.x, options.wrap);
  layout.lines = static_cast<int>(lines.size());
  // The last line adds only its ascent and descent. With ascent 10, descent 3, gap 1 and spacing
  // 1, three lines take 14 * 2 + 13 = 41 pixels.
  const float blockHeight = lineHeight * (layout.lines - 1) + metrics.ascent + metrics.descent;
  float top = 0.0f;
  if (options.vertical == VerticalAlign::kMiddle) top = (boxSize.y - blockHeight) * 0.5f;
  if (options.vertical == VerticalAlign::kBottom) top = boxSize.y - blockHeight;

  float widest = 0.0f;
  for (int n = 0; n < layout.lines; ++n) {
    const std::string_view line = lines[n];
    const float width = font.MeasureWidth(line, size);
    widest = std::max(widest, width);
    float x = 0.0f;
    // A line wider than the box gets a negative x here and overhangs both sides equally.
    if (options.horizontal == HorizontalAlign::kCenter) x = (boxSize.x - width) * 0.5f;
    if (options.horizontal == HorizontalAlign::kRight) x = boxSize.x - width;
    const float baseline = top + metrics.ascent + lineHeight * n;
    auto quads = font.Quads(line, size, Vec2(x, std::round(baseline)));
    layout.quads.insert(layout.quads.end(), quads.begin(), quads.end());
  }
  layout.size = Vec2(widest, blockHeight);
  return layout;
}

}  // namespace platform::text
