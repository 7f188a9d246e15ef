/*
 * Checks that a Text label becomes glyph quads in the draw list, centred in its rect and tinted
 * with its colour. The screen is 1.5 times the canvas, so glyph size in pixels and vertex
 * positions in canvas units differ.
 */
#include <gtest/gtest.h>

#include "platform/ui/text.hpp"
#include "platform/ui/ui_scene.hpp"
#include "platform/ui/ui_fixture.hpp"

namespace {

class TextControl : public ui_testing::UiFixture {};

TEST_F(TextControl, LabelDrawsGlyphQuadsFromTheFontAtlasInsideItsRect) {
  auto* object = engine.CreateGameObject("TotalGaji", &canvas->gameObject().transform());
  object->AddComponent<platform::ui::RectTransform>()->Place({0, 0}, {640, 360}, {400, 60});
  auto* label = object->AddComponent<platform::ui::Text>();
  label->text = "Rp 15.000";
  label->fontSize = 30;
  label->alignment = platform::ui::TextAnchor::kMiddleCenter;
  label->color = {1, 1, 0, 1};
  platform::ui::Screen::SetSize({1920, 1080});  // glyphs rasterised at 45 px, drawn at 30 canvas units
  const auto lists = platform::ui::UiScene::BuildDrawLists(engine);
  ASSERT_EQ(lists.at(0).commands.size(), 1u);
  const auto& command = lists[0].commands[0];
  EXPECT_EQ(command.texture, platform::ui::DrawTexture::kGlyphs);
  ASSERT_NE(command.font, nullptr);
  EXPECT_GT(command.font->atlas().version, 0u);
  // Nine characters less the space leave 8, each with two triangles: 48 vertices.
  EXPECT_EQ(command.vertexCount, 8u * 6u) << "one quad per visible character";
  float minX = 1e9f, maxX = 0.0f;
  for (const auto& v : lists[0].vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    // The rect covers y 330 to 390, measured from the other edge in the draw list.
    EXPECT_GT(v.position.y, 720.0f - 390.0f);
    EXPECT_LT(v.position.y, 720.0f - 330.0f);
    EXPECT_EQ(v.color, platform::Color(1, 1, 0, 1));
  }
  EXPECT_NEAR((minX + maxX) / 2.0f, 640.0f, 3.0f) << "centred";
  // The point is in pixels: (640, 360) × 1.5, the label's centre.
  EXPECT_FALSE(events->IsOverControl({960, 540})) << "labels do not catch the pointer";
}

}  // namespace
