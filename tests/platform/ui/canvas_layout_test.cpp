/*
 * Tests the way from screen size to rectangles, draw lists and hits. A canvas derives its scale
 * from the window, Layout turns anchors, pivots and sizes into rectangles in canvas units with y
 * up, and BuildDrawLists emits them with y down, while IsOverControl takes window pixels. Screen
 * keeps size and insets as static state, so the test that sets insets clears them again.
 */
#include <gtest/gtest.h>

#include "platform/math/quaternion.hpp"
#include "platform/ui/ui_scene.hpp"
#include "platform/ui/ui_fixture.hpp"

namespace {

using platform::Vec2;
using platform::ui::RectTransform;
using platform::ui::Screen;

class CanvasLayoutTest : public ui_testing::UiFixture {};

TEST_F(CanvasLayoutTest, CanvasScalesFromTheLandscapeReference) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  // The reference is 1280 x 720. For 2560 x 720, match 0 follows the width (2560 / 1280 = 2),
  // match 1 the height (720 / 720 = 1), and 0.5 gives their geometric mean, the root of 2. A 0 x 0
  // screen counts as 1 x 1: the root of 1/1280 times 1/720 is 1/960, so the scale stays above
  // zero.
  const Case cases[] = {{{1280, 720}, 0.5f, 1.0f}, {{1920, 1080}, 0.5f, 1.5f}, {{2560, 720}, 0.0f, 2.0f},
                        {{2560, 720}, 1.0f, 1.0f}, {{2560, 720}, 0.5f, 1.41421f}, {{0, 0}, 0.5f, 1.0f / 960.0f}};
  canvas->scaleMode = platform::ui::Canvas::ScaleMode::kMatchWidthOrHeight;
  for (const Case& c : cases) {
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFor(c.screen), c.scale, c.scale * 1e-3f) << c.screen.x << "x" << c.screen.y;
  }
}

TEST_F(CanvasLayoutTest, ByDefaultNeitherSideOfTheSafeAreaFallsBelowTheReference) {
  struct Case {
    Vec2 screen;
    platform::ui::Insets insets;
    Vec2 canvasSize;
  };
  // The scale is the smaller of safe width / 1280 and safe height / 720, and the whole screen is
  // divided by it. With the notch, 1920 / 1280 = 1.5 and 972 / 720 = 1.35, so the canvas is 1920 /
  // 1.35 = 1422.22 by 1080 / 1.35 = 800.
  const Case cases[] = {
      {{1280, 720}, {}, {1280, 720}},           {{2048, 1536}, {}, {1280, 960}},   // 4:3
      {{2560, 1600}, {}, {1280, 800}},          {{2400, 1080}, {}, {1600, 720}},   // 16:10, 20:9
      {{2560, 1080}, {}, {1706.67f, 720}},      {{1080, 2400}, {}, {1280, 2844.44f}},  // 21:9, taller than wide
      {{1920, 1080}, {0, 108, 0, 0}, {1422.22f, 800}},  // a notch along the top: the 972 rows left hold 720 units
  };
  for (const Case& c : cases) {
    Screen::SetSafeInsets(c.insets);
    const Vec2 size = canvas->SizeFor(c.screen);
    EXPECT_NEAR(size.x, c.canvasSize.x, 0.05f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(size.y, c.canvasSize.y, 0.05f) << c.screen.x << "x" << c.screen.y;
  }
  Screen::SetSafeInsets({});
}

TEST_F(CanvasLayoutTest, AnchorsPlaceAndStretchControls) {
  auto* corner = AddControl("TopRight", {0, 0}, {100, 50});
  auto* rt = corner->GetComponent<RectTransform>();
  // The centre lands at (1280 - 60, 720 - 35) = (1220, 685), so the rectangle runs from (1170,
  // 660) to (1270, 710).
  rt->Place({1, 1}, {-60, -35}, {100, 50});
  auto* bar = AddControl("Bar", {0, 0}, {0, 0});
  auto* bt = bar->GetComponent<RectTransform>();
  bt->anchorMin = {0, 0};
  bt->anchorMax = {1, 0};
  bt->pivot = {0.5f, 0};
  // On a stretched axis sizeDelta is added to the span between the anchors: 1280 - 20 = 1260 wide,
  // from 10 to 1270. Vertically both anchors are at the bottom, so 40 is the height itself, from
  // 10 up to 50.
  bt->sizeDelta = {-20, 40};
  bt->anchoredPosition = {0, 10};

  // The scale becomes 1.5 and the canvas remains 1280 x 720, so window pixels now differ from
  // canvas units.
  Screen::SetSize({1920, 1080});
  platform::ui::UiScene::Layout(engine, Screen::Size());
  EXPECT_EQ(rt->rect().min, Vec2(1280 - 110, 720 - 60));
  EXPECT_EQ(rt->rect().max, Vec2(1280 - 10, 720 - 10));
  EXPECT_EQ(bt->rect().min, Vec2(10, 10));
  EXPECT_EQ(bt->rect().max, Vec2(1270, 50));
  // Hit-testing in window pixels follows the scale.
  EXPECT_TRUE(events->IsOverControl(Vec2(1280 - 60, 720 - 35) * 1.5f));
}

TEST_F(CanvasLayoutTest, RotatedControlsAreHitAndDrawnRotated) {
  auto* wheel = AddControl("Setir", {300, 300}, {200, 20});
  // A quarter turn makes the 200 x 20 bar cover x 290 to 310 and y 200 to 400.
  wheel->transform().SetLocalRotation(platform::math::Euler(0, 0, 90));
  platform::ui::UiScene::Layout(engine, Screen::Size());
  EXPECT_TRUE(events->IsOverControl({300, 380})) << "the long side now points up";
  EXPECT_FALSE(events->IsOverControl({380, 300}));
}

TEST_F(CanvasLayoutTest, DrawListIsInCanvasPixelsWithYDownAndInDrawOrder) {
  auto* back = AddControl("Back", {100, 100}, {200, 200});
  back->GetComponent<platform::ui::Image>()->color = {0, 0, 1, 1};
  auto* front = AddControl("Front", {100, 100}, {20, 20});
  front->GetComponent<platform::ui::Image>()->sprite = "Livery/Livery-12";
  Screen::SetSize({640, 360});
  const auto lists = platform::ui::UiScene::BuildDrawLists(engine);
  ASSERT_EQ(lists.size(), 1u);
  const auto& list = lists[0];
  EXPECT_EQ(list.canvasSize, Vec2(1280, 720));
  EXPECT_FLOAT_EQ(list.scale, 0.5f);
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].texture, platform::ui::DrawTexture::kNone);
  EXPECT_EQ(list.commands[1].texture, platform::ui::DrawTexture::kSprite);
  // A quad takes six vertices, and the change of texture begins a new command after the first
  // quad.
  EXPECT_EQ(list.commands[1].firstVertex, 6u);
  float minY = 1e9f, maxY = 0.0f;
  for (std::uint32_t i = 0; i < 6; ++i) {
    minY = std::min(minY, list.vertices[i].position.y);
    maxY = std::max(maxY, list.vertices[i].position.y);
  }
  // Back spans 0 to 200 with y up, which is 520 to 720 counted from the top.
  EXPECT_EQ(minY, 720.0f - 200.0f);
  EXPECT_EQ(maxY, 720.0f);
}

TEST_F(CanvasLayoutTest, InactivePanelsAreNeitherDrawnNorHit) {
  auto* panel = AddControl("PanelKontrol", {640, 360}, {200, 200});
  panel->SetActive(false);
  // The canvas keeps its list even when there is nothing to draw in it.
  EXPECT_TRUE(platform::ui::UiScene::BuildDrawLists(engine).at(0).vertices.empty());
  EXPECT_FALSE(events->IsOverControl({640, 360}));
  panel->SetActive(true);
  EXPECT_TRUE(events->IsOverControl({640, 360}));
}

TEST_F(CanvasLayoutTest, HigherSortingOrderDrawsAndCatchesOnTop) {
  auto* second = engine.CreateGameObject("Overlay")->AddComponent<platform::ui::Canvas>();
  second->sortingOrder = 5;
  auto* top = engine.CreateGameObject("Fade", &second->transform());
  top->AddComponent<RectTransform>()->Stretch();
  top->AddComponent<platform::ui::Image>();
  // Created last and yet below: the sorting order of the other canvas decides, and its stretched
  // image covers the point.
  AddControl("Under", {100, 100}, {50, 50});
  const auto layouts = platform::ui::UiScene::Layout(engine, Screen::Size());
  ASSERT_EQ(layouts.size(), 2u);
  EXPECT_EQ(platform::ui::UiScene::Raycast(layouts, {100, 100}), top);
}

}  // namespace
