/*
 * Drives a slider, a colour square, toggles and a scroll list through pointer events, presses by
 * name and direct setters. Pointer positions become values by way of the control's rectangle, so
 * the controls are laid out before the first pointer event. A drag stays with the control it began
 * on, even outside its rectangle, and listeners hear of changed values rather than of pointer
 * events.
 */
#include <gtest/gtest.h>

#include "platform/ui/color_picker.hpp"
#include "platform/ui/scroll_list.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/toggle_group.hpp"
#include "platform/ui/ui.hpp"
#include "platform/ui/ui_scene.hpp"
#include "platform/ui/ui_fixture.hpp"

namespace {

using platform::Vec2;
using platform::ui::RectTransform;

class Controls : public ui_testing::UiFixture {};

TEST_F(Controls, SliderTakesItsValueFromThePointerAndMovesItsFill) {
  auto* object = AddControl("frontChamberSlider", {640, 100}, {400, 20});  // x from 440 to 840
  auto* fill = AddControl("Fill", {0, 0}, {0, 0}, object)->GetComponent<RectTransform>();
  fill->Stretch();
  auto* slider = object->AddComponent<platform::ui::Slider>();
  slider->fillRect = fill;
  slider->SetRange(-5.0f, 5.0f);
  std::vector<float> heard;
  slider->AddListener([&](float v) { heard.push_back(v); });
  Step();

  // (540 - 440) / 400 = 0.25 of the way, and -5 + 0.25 * 10 = -2.5.
  events->PointerDown(0, {540, 100});
  EXPECT_FLOAT_EQ(slider->value(), -2.5f);
  events->PointerMove(0, {1000, 300});  // dragged beyond the end
  EXPECT_FLOAT_EQ(slider->value(), 5.0f);
  events->PointerUp(0, {1000, 300});
  // Letting go where the last move ended changes nothing, so two values are heard, not three.
  EXPECT_EQ(heard, (std::vector<float>{-2.5f, 5.0f}));
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);

  slider->wholeNumbers = true;
  // 2.4 is rounded, -7 is clamped to the minimum, and NaN becomes the minimum as well.
  const std::pair<float, float> cases[] = {{2.4f, 2.0f}, {-7.0f, -5.0f}, {std::nanf(""), -5.0f}};
  for (const auto& [set, expected] : cases) {
    slider->SetValue(set);
    EXPECT_FLOAT_EQ(slider->value(), expected);
  }
  slider->SetRange(3.0f, 1.0f);  // reversed: swapped
  EXPECT_FLOAT_EQ(slider->minValue(), 1.0f);
  // The old value -5 is pulled up into the new range of 1 to 3.
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(Controls, ColorPickerTakesSaturationAcrossAndBrightnessUpFromThePointer) {
  auto* object = AddControl("RimColourSquare", {640, 360}, {200, 100});  // x 540 … 740, y 310 … 410
  auto* picker = object->AddComponent<platform::ui::ColorPicker>();
  std::vector<platform::Color> heard;
  picker->AddListener([&](const platform::Color& c) { heard.push_back(c); });
  picker->SetHue(1.0f / 3.0f);  // green
  Step();
  events->PointerDown(0, {740, 410});  // right and top: full saturation and brightness
  EXPECT_FLOAT_EQ(picker->saturation(), 1.0f);
  EXPECT_FLOAT_EQ(picker->brightness(), 1.0f);
  // Left of 540 clamps saturation to 0; (335 - 310) / 100 gives brightness 0.25.
  events->PointerMove(0, {400, 335});  // dragged past the left edge, a quarter up
  events->PointerUp(0, {400, 335});
  EXPECT_FLOAT_EQ(picker->saturation(), 0.0f);
  EXPECT_NEAR(picker->brightness(), 0.25f, 1e-4f);
  // The first entry comes from setting the hue, before the pointer went down; the press and the
  // move add one each, the release none.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_NEAR(heard[1].g, 1.0f, 1e-4f);
  EXPECT_NEAR(heard[1].r, 0.0f, 1e-4f);
  EXPECT_NEAR(heard[2].r, 0.25f, 1e-4f);  // grey: no saturation
  picker->SetHue(1.25f);  // wraps
  EXPECT_FLOAT_EQ(picker->hue(), 0.25f);
}

TEST_F(Controls, ToggleGroupKeepsExactlyOneOn) {
  auto* group = canvas->gameObject().AddComponent<platform::ui::ToggleGroup>();
  std::vector<platform::ui::Toggle*> toggles;
  for (const char* name : {"Low", "Medium", "High"}) {
    auto* t = AddControl(name, {100, 100}, {10, 10})->AddComponent<platform::ui::Toggle>();
    t->SetGroup(group);
    toggles.push_back(t);
  }
  Step();
  toggles[1]->SetIsOn(true);
  // Switching High on turns Medium off through the group. The toggles lie on top of one another,
  // which does not matter because Press finds them by name.
  EXPECT_TRUE(platform::ui::Press(engine, "High"));
  EXPECT_FALSE(toggles[1]->isOn());
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_TRUE(platform::ui::Press(engine, "High"));
  EXPECT_TRUE(toggles[2]->isOn()) << "the one that is on cannot be clicked off";
  // With this set, the last active toggle may be switched off, leaving none.
  group->allowSwitchOff = true;
  platform::ui::Press(engine, "High");
  EXPECT_TRUE(group->ActiveToggles().empty());
}

TEST_F(Controls, ScrollListDragsItsContentWithinBoundsAndClipsIt) {
  auto* view = AddControl("SongList", {640, 360}, {300, 200});
  auto* content = AddControl("Content", {0, 0}, {0, 0}, view)->GetComponent<RectTransform>();
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  // The view covers y 260 to 460. The content hangs from its top edge and is 600 high, so it
  // reaches down to y -140, with 600 - 200 = 400 left to scroll.
  content->sizeDelta = {0, 600};
  auto* list = view->AddComponent<platform::ui::ScrollList>();
  list->content = content;
  AddControl("Song9", {150, 50}, {300, 100}, &content->gameObject());  // bottom of the content, hidden
  platform::ui::UiScene::Layout(engine, platform::ui::Screen::Size());
  EXPECT_FLOAT_EQ(list->verticalPosition(), 1.0f);
  // The point lies within the content but below the view's edge at 260, so without clipping the
  // content would be hit.
  EXPECT_EQ(platform::ui::UiScene::Raycast(platform::ui::UiScene::Layout(engine, {1280, 720}), {640, 100}), nullptr)
      << "clipped away below the list";

  events->PointerDown(0, {640, 300});
  events->PointerMove(0, {640, 350});
  events->PointerMove(0, {640, 2000});  // far beyond the end
  events->PointerUp(0, {640, 2000});
  // The offset stops at 400, where the lower edges of content and view meet; the position then
  // reads 0, as 1 is the top.
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 400.0f);
  platform::ui::UiScene::Layout(engine, platform::ui::Screen::Size());
  EXPECT_FLOAT_EQ(list->verticalPosition(), 0.0f);
  const auto lists = platform::ui::UiScene::BuildDrawLists(engine);
  ASSERT_FALSE(lists.at(0).commands.empty());
  EXPECT_TRUE(lists[0].commands.back().clipped);
}

}  // namespace
