#pragma once

// A text label: UTF-8 text in the control's rectangle at a size in canvas units, aligned in
// nine ways, in one colour. Glyphs come from the font's atlas, rasterised at the window's scale.

#include <memory>
#include <string>

#include "platform/text/font.hpp"
#include "platform/text/text_layout.hpp"
#include "platform/ui/graphic.hpp"

namespace platform::ui {

enum class TextAnchor { kUpperLeft, kUpperCenter, kUpperRight, kMiddleLeft, kMiddleCenter, kMiddleRight, kLowerLeft, kLowerCenter, kLowerRight };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 14.0f;
  TextAnchor alignment = TextAnchor::kUpperLeft;
  /// Break lines at spaces to fit the rectangle's width.
  bool wrap = true;
  /// The font; null uses the default font.
  std::shared_ptr<text::Font> font;

  /// The font in use (the default one when `font` is null).
  text::Font& usedFont();
  /// Width and height the text takes at its size, in canvas units.
  Vec2 PreferredSize(float maxWidth = 1e9f);

  void Build(DrawListBuilder& out, const RectTransform& rect, float alpha, float canvasScale) override;

 private:
  text::LayoutOptions Options(float scale) const;
};

}  // namespace platform::ui
