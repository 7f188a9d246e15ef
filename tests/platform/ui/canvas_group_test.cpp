/*
 * Tests how a CanvasGroup's alpha and input flags act on the controls below it. The fixture puts a
 * half-transparent lamp button inside a panel that carries the group; the tests then change the
 * group and look at its alpha, the draw list, the pointer hits or the click counter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/ui.hpp"
#include "platform/ui/ui_scene.hpp"
#include "platform/ui/ui_fixture.hpp"

namespace {

using platform::ui::CanvasGroup;

class GroupAlpha : public ui_testing::UiFixture {
 protected:
  void SetUp() override {
    panel = AddControl("PanelSembunyi", {640, 360}, {400, 200});
    // The panel's own image must not catch the pointer, or the hit tests would say nothing about
    // the lamp. The lamp sits at the panel's centre, (440 + 200, 260 + 100) = (640, 360), where
    // the tests point.
    panel->GetComponent<platform::ui::Image>()->raycastTarget = false;
    group = panel->AddComponent<CanvasGroup>();
    auto* lamp = AddControl("TombolLampu", {200, 100}, {80, 80}, panel);
    lamp->GetComponent<platform::ui::Image>()->color = {1, 0, 0, 0.5f};
    lamp->AddComponent<platform::ui::Button>()->AddListener([this] { ++clicks; });
    Step();
  }
  // Alpha of the lamp's vertices in this frame's draw list.
  float DrawnAlpha() {
    const auto lists = platform::ui::UiScene::BuildDrawLists(engine);
    // -1 stands for nothing drawn, which no real alpha can be. Otherwise the last vertex belongs
    // to the lamp, because a child is drawn after its parent.
    if (lists.empty() || lists[0].vertices.empty()) return -1.0f;
    return lists[0].vertices.back().color.a;
  }

  platform::GameObject* panel = nullptr;
  CanvasGroup* group = nullptr;
  int clicks = 0;
};

TEST_F(GroupAlpha, AlphaStaysWithinZeroAndOne) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Values outside 0 to 1 are clamped, and NaN counts as 0.
  const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {nan, 0.0f}};
  for (const auto& [set, expected] : cases) {
    group->SetAlpha(set);
    EXPECT_FLOAT_EQ(group->alpha(), expected) << set;
  }
  // The hide button adds -1 then +1: hidden, then fully visible again.
  group->SetAlpha(1.0f);
  group->SetAlpha(group->alpha() - 1.0f);
  EXPECT_EQ(group->alpha(), 0.0f);
  group->SetAlpha(group->alpha() + 1.0f);
  EXPECT_EQ(group->alpha(), 1.0f);
}

TEST_F(GroupAlpha, AlphaMultipliesIntoEveryControlOfTheGroup) {
  group->SetAlpha(0.5f);
  // The lamp's own 0.5 times the group's 0.5.
  EXPECT_FLOAT_EQ(DrawnAlpha(), 0.25f);
  group->SetAlpha(0.0f);
  EXPECT_EQ(DrawnAlpha(), -1.0f) << "nothing is drawn at alpha 0";
}

TEST_F(GroupAlpha, AtZeroAlphaTheGroupTakesNoInput) {
  group->SetAlpha(0.0f);
  events->PointerDown(0, {640, 360});
  events->PointerUp(0, {640, 360});
  EXPECT_FALSE(events->IsOverControl({640, 360}));
  EXPECT_FALSE(platform::ui::Press(engine, "TombolLampu"));
  EXPECT_EQ(clicks, 0);

  // Input depends on alpha being above 0, not on how visible the group is: 0.01 is enough.
  group->SetAlpha(0.01f);
  EXPECT_TRUE(events->IsOverControl({640, 360}));
  EXPECT_TRUE(platform::ui::Press(engine, "TombolLampu"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(GroupAlpha, NonInteractableGroupStillCatchesThePointerButButtonsDoNotReact) {
  group->interactable = false;
  EXPECT_TRUE(events->IsOverControl({640, 360}));
  events->PointerDown(0, {640, 360});
  events->PointerUp(0, {640, 360});
  EXPECT_EQ(clicks, 0);
  // Clearing interactable left the lamp in the pointer's way; clearing this flag lets the pointer
  // pass through.
  group->blocksRaycasts = false;
  EXPECT_FALSE(events->IsOverControl({640, 360}));
}

}  // namespace
