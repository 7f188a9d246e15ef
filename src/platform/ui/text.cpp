/*
 * Lays a string out with a font and emits its glyphs as textured triangles. Build and
 * PreferredSize share usedFont and Options; Build lays out in window pixels and divides back to
 * canvas units, while PreferredSize measures at scale 1. The default font is stored in `font` on
 * first use, so later calls keep it.
 */
#include "platform/ui/text.hpp"

#include "platform/engine/game_object.hpp"

#include <vector>

#include "platform/ui/draw_list_builder.hpp"

namespace platform::ui {

text::Font& Text::usedFont() {
  if (!font) font = text::Font::Default();
  return *font;
}

text::LayoutOptions Text::Options(float scale) const {
  text::LayoutOptions options;
  options.pixelSize = fontSize * scale;
  options.wrap = wrap;
  // Relies on the enumerators running row by row, three to a row: kMiddleRight is 5, giving column
  // 5 % 3 = 2 and row 5 / 3 = 1.
  const int a = static_cast<int>(alignment);
  options.horizontal = static_cast<text::HorizontalAlign>(a % 3);
  options.vertical = static_cast<text::VerticalAlign>(a / 3);
  return options;
}

Vec2 Text::PreferredSize(float maxWidth) {
  const auto layout = text::LayoutText(usedFont(), text, Vec2(maxWidth, 1e9f), Options(1.0f));
  return layout.size;
}

void Text::Build(DrawListBuilder& out, const RectTransform& rt, float alpha, float canvasScale) {
  // Written as a negated comparison so that a NaN size is rejected too.
  if (text.empty() || !(fontSize > 0.0f)) return;
  const float scale = canvasScale > 0.0f ? canvasScale : 1.0f;
  text::Font& f = usedFont();
  const Rect r = rt.rect();
  // Rasterise at window pixels so glyphs stay sharp; lay out in pixels, then scale back.
  const auto layout = text::LayoutText(f, text, r.size() * scale, Options(scale));
  if (layout.quads.empty()) return;
  const Color c = FinalColor(alpha);
  std::vector<LocalVertex> vertices;
  vertices.reserve(layout.quads.size() * 6);
  const float inv = 1.0f / scale;
  for (const text::GlyphQuad& q : layout.quads) {
    // Layout is y down from the top-left; the control's frame is y up.
    const Vec2 tl(r.min.x + q.min.x * inv, r.max.y - q.min.y * inv);
    const Vec2 br(r.min.x + q.max.x * inv, r.max.y - q.max.y * inv);
    const LocalVertex a{tl, q.uvMin, c};
    const LocalVertex b{Vec2(br.x, tl.y), Vec2(q.uvMax.x, q.uvMin.y), c};
    const LocalVertex d{Vec2(tl.x, br.y), Vec2(q.uvMin.x, q.uvMax.y), c};
    const LocalVertex e{br, q.uvMax, c};
    // Two triangles share the diagonal from a to e; corners are repeated instead of indexed, hence
    // six vertices per glyph.
    vertices.insert(vertices.end(), {a, d, e, a, e, b});
  }
  out.AddTriangles(rt.toCanvas(), vertices, DrawTexture::kGlyphs, {}, font);
}

}  // namespace platform::ui
