/*
 * Checks the layout audit, which reports buttons that overlap, buttons that leave the usable
 * screen and the smallest touch target. Each test builds controls on the shared canvas and runs
 * the audit for a given screen size and diagonal in inches. Views of one group count as
 * alternatives, and a popup with a backdrop is judged apart from what it covers. The safe insets
 * are global state, so they have to be cleared after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/button.hpp"
#include "platform/ui/layout_audit.hpp"
#include "platform/ui/modal.hpp"
#include "platform/ui/safe_area.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_scene.hpp"
#include "platform/ui/ui_fixture.hpp"

namespace {

using platform::GameObject;
using platform::Vec2;
namespace ui = platform::ui;

class LayoutAuditTest : public ui_testing::UiFixture {
 protected:
  // Insets live in Screen, not in the fixture, so they would otherwise carry over into the next
  // test.
  ~LayoutAuditTest() override { ui::Screen::SetSafeInsets({}); }

  GameObject* AddButton(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
    GameObject* object = AddControl(name, center, size, parent);
    object->AddComponent<ui::Button>();
    return object;
  }
  // The view fills the canvas, so its children's positions equal canvas positions. It is switched
  // off only after its components are in place.
  GameObject* AddView(const std::string& name, const char* group, bool active) {
    GameObject* view = engine.CreateGameObject(name, &canvas->gameObject().transform());
    view->AddComponent<ui::RectTransform>()->Stretch();
    view->AddComponent<ui::LayoutView>()->group = group;
    view->SetActive(active);
    return view;
  }
  ui::LayoutAuditResult Audit(Vec2 screen = {1280.0f, 720.0f}, float inches = 6.5f) {
    return ui::AuditLayout(engine, screen, inches);
  }
  // The order inside the pair matters. Callers pass the names alphabetically, as in MusicKey
  // before WheelControl.
  static bool HasPair(const ui::LayoutAuditResult& r, const std::string& a, const std::string& b) {
    return std::find(r.overlapping.begin(), r.overlapping.end(), std::pair{a, b}) != r.overlapping.end();
  }
};

TEST_F(LayoutAuditTest, FindsOverlappingButtonsAndThoseOffTheScreen) {
  AddButton("Left", {100, 100}, {100, 100});
  AddButton("Right", {180, 100}, {100, 100});  // 20 units over Left
  AddButton("Apart", {600, 100}, {100, 100});
  // Spans x 1220 to 1320, so 40 units lie beyond 1280.
  AddButton("Off", {1270, 600}, {100, 100});   // half past the right edge
  const ui::LayoutAuditResult r = Audit();
  EXPECT_EQ(r.audited, 1);
  EXPECT_EQ(r.overlapping, (std::vector<std::pair<std::string, std::string>>{{"Left", "Right"}}));
  EXPECT_EQ(r.outside, std::vector<std::string>{"Off"});
}

TEST_F(LayoutAuditTest, TheSafeInsetsCountAsOutside) {
  // Spans x 10 to 110: inside the bare screen, but 30 units into a left inset of 40.
  AddButton("Corner", {60, 660}, {100, 100});
  EXPECT_TRUE(Audit().outside.empty());
  ui::Screen::SetSafeInsets({40, 0, 0, 0});  // a cut-out along the left edge
  EXPECT_EQ(Audit().outside, std::vector<std::string>{"Corner"});
}

TEST_F(LayoutAuditTest, ControlsInTheSafeAreaStayClearOfTheInsets) {
  GameObject* safe = engine.CreateGameObject("SafeArea", &canvas->gameObject().transform());
  safe->AddComponent<ui::RectTransform>()->Stretch();
  safe->AddComponent<ui::SafeArea>();
  GameObject* corner = AddButton("Corner", {0, 0}, {100, 100}, safe);
  // Anchored to the top-left of the safe area; the offset of half its size sets it flush in that
  // corner.
  corner->GetComponent<ui::RectTransform>()->Place({0.0f, 1.0f}, {50.0f, -50.0f}, {100.0f, 100.0f});
  ui::Screen::SetSafeInsets({96, 48, 0, 0});  // pixels; at 1920×1080 the canvas scale is 1.5 per unit
  const ui::LayoutAuditResult r = Audit({1920, 1080});
  EXPECT_TRUE(r.outside.empty());
  // Laid out for the window: the corner sits 64 units in from the left and 32 down from the top.
  ui::Screen::SetSize({1920, 1080});
  // The rect is read only after this layout pass, which applies the new screen size and the
  // insets.
  ui::UiScene::Layout(engine, ui::Screen::Size());
  const ui::Rect rect = corner->GetComponent<ui::RectTransform>()->rect();
  const float scale = canvas->ScaleFor({1920, 1080});
  EXPECT_NEAR(rect.min.x * scale, 96.0f, 0.5f);
  // Canvas y is measured from the bottom, so the gap at the top is the screen height less the
  // scaled upper edge: 1080 - 688 × 1.5 = 48.
  EXPECT_NEAR(1080.0f - rect.max.y * scale, 48.0f, 0.5f);
}

TEST_F(LayoutAuditTest, ViewsOfOneGroupAreNeverComparedButEveryViewIsShown) {
  GameObject* wheel = AddView("Wheel", "Steering", true);
  GameObject* buttons = AddView("Buttons", "Steering", false);
  GameObject* folding = AddView("Folding", "Music", false);
  AddButton("WheelControl", {100, 100}, {100, 100}, wheel);
  AddButton("SteerButton", {120, 100}, {100, 100}, buttons);  // same place, other layout
  AddButton("MusicKey", {150, 100}, {100, 100}, folding);     // hidden now, but may fold out over both
  const ui::LayoutAuditResult r = Audit();
  EXPECT_FALSE(HasPair(r, "SteerButton", "WheelControl"));
  EXPECT_TRUE(HasPair(r, "MusicKey", "WheelControl"));
  EXPECT_TRUE(HasPair(r, "MusicKey", "SteerButton"));
  EXPECT_TRUE(buttons->activeSelf() == false && folding->activeSelf() == false) << "the audit activates nothing";
}

TEST_F(LayoutAuditTest, APopupIsAuditedOnItsOwnOverTheControlsItCovers) {
  AddButton("Hud", {640, 360}, {200, 100});
  GameObject* popup = AddView("Popup", "", false);
  popup->AddComponent<ui::Image>();  // its dim backdrop takes every touch
  AddButton("Ok", {640, 360}, {200, 100}, popup);
  AddButton("Stray", {1260, 360}, {100, 100}, popup);  // past the right edge
  const ui::LayoutAuditResult r = Audit();
  // The base screen and the popup each count as one audited layout.
  EXPECT_EQ(r.audited, 2);
  EXPECT_TRUE(r.overlapping.empty()) << "the HUD under the backdrop takes no touch";
  EXPECT_EQ(r.outside, std::vector<std::string>{"Stray"});
}

TEST_F(LayoutAuditTest, MeasuresTheSmallestTargetInMillimetres) {
  AddButton("Wide", {300, 300}, {300, 90});
  AddButton("Small", {700, 300}, {60, 60});
  // 2400×1080 at 6.5 inches: 15.94 pixels a millimetre, 1.5 pixels a unit.
  const ui::LayoutAuditResult r = Audit({2400, 1080}, 6.5f);
  ASSERT_TRUE(r.smallestTargetMm);
  EXPECT_EQ(r.smallestTarget, "Small");
  // The canvas takes the smaller scale, 1080 / 720 = 1.5, not 2400 / 1280. Small is then 90 pixels
  // wide, about 5.65 mm.
  EXPECT_NEAR(*r.smallestTargetMm, 60.0f * 1.5f / ui::PixelsPerMillimetre({2400, 1080}, 6.5f), 1e-3f);
  EXPECT_NEAR(ui::PixelsPerMillimetre({2400, 1080}, 6.5f), 15.94f, 0.01f);
}

}  // namespace
