/*
 * Checks how pointer input becomes events on controls and clicks on buttons. Tests feed down, move
 * and up calls for a pointer id into the event system, or drive a control by name with Press, Hold
 * and Release. Listeners write to a shared journal, so one comparison covers which events arrived,
 * where and in what order. An event goes to the topmost control under the pointer and then up
 * through its parents until a listener uses it. The screen matches the canvas reference size, so
 * pointer positions equal canvas units.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/log/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/event_trigger.hpp"
#include "platform/ui/ui.hpp"
#include "platform/ui/ui_fixture.hpp"

namespace {

using platform::Vec2;
using platform::ui::EventTrigger;
using platform::ui::PointerEventData;
using platform::ui::PointerEventKind;

class PointerEvents : public ui_testing::UiFixture {
 protected:
  // A trigger that writes "<name>:<event>" into the journal for each kind, and optionally uses them.
  EventTrigger* Listen(platform::GameObject* object, bool use) {
    auto* trigger = object->AddComponent<EventTrigger>();
    const std::string name = object->name();
    const std::pair<PointerEventKind, const char*> kinds[] = {
        {PointerEventKind::kPointerDown, "down"}, {PointerEventKind::kDrag, "drag"},
        {PointerEventKind::kEndDrag, "enddrag"},  {PointerEventKind::kPointerUp, "up"}};
    for (const auto& [kind, label] : kinds) {
      // The name and label are captured as strings by value because the listener runs long after
      // this loop has ended.
      trigger->AddListener(kind, [this, name, label = std::string(label), use](PointerEventData& e) {
        journal.push_back(name + ":" + label);
        if (use) e.Use();
      });
    }
    return trigger;
  }
};

TEST_F(PointerEvents, DownDragEndOfDragAndUpReachTheControlUnderThePointer) {
  auto* wheel = AddControl("Setir", {200, 200}, {100, 100});
  Listen(wheel, false);
  Vec2 lastDrag{0.0f};
  wheel->GetComponent<EventTrigger>()->AddListener(PointerEventKind::kDrag, [&](PointerEventData& e) { lastDrag = e.position; });

  events->PointerDown(0, {200, 200});
  events->PointerMove(0, {230, 200});
  // The control ends at x 250, so the drag stays with the control that took the press, not with
  // whatever lies under the pointer.
  events->PointerMove(0, {600, 500});  // dragging goes on outside the control
  events->PointerUp(0, {600, 500});

  // The release is reported before the end of the drag.
  EXPECT_EQ(journal, (std::vector<std::string>{"Setir:down", "Setir:drag", "Setir:drag", "Setir:up", "Setir:enddrag"}));
  EXPECT_EQ(lastDrag, Vec2(600, 500));
}

TEST_F(PointerEvents, UsedEventGoesNoFurtherUnusedOneReachesTheParent) {
  auto* panel = AddControl("Panel", {640, 360}, {600, 400});
  // The child is placed from the panel's bottom-left corner at (340, 160), so its centre lands on
  // (640, 360), where the pointer presses.
  auto* child = AddControl("Child", {300, 200}, {100, 100}, panel);
  Listen(panel, false);
  auto* trigger = Listen(child, true);

  events->PointerDown(0, {640, 360});
  events->PointerUp(0, {640, 360});
  EXPECT_EQ(journal, (std::vector<std::string>{"Child:down", "Child:up"}));

  journal.clear();
  // Without this the old listeners would still use the event and it would not reach the panel.
  trigger->Clear();
  Listen(child, false);  // now the child lets events through
  events->PointerDown(0, {640, 360});
  EXPECT_EQ(journal, (std::vector<std::string>{"Child:down", "Panel:down"}));
}

TEST_F(PointerEvents, UsedEventStopsLaterListenersOfTheSameControl) {
  auto* control = AddControl("Pedal", {100, 100}, {50, 50});
  auto* trigger = control->AddComponent<EventTrigger>();
  // Listeners of one control run in the order they were added, so using the event here keeps the
  // second from running.
  trigger->AddListener(PointerEventKind::kPointerDown, [&](PointerEventData& e) { journal.push_back("first"); e.Use(); });
  trigger->AddListener(PointerEventKind::kPointerDown, [&](PointerEventData&) { journal.push_back("second"); });
  events->PointerDown(0, {100, 100});
  EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
}

TEST_F(PointerEvents, SmallMovementIsNoDragAndTheTopmostControlWins) {
  auto* below = AddControl("Below", {100, 100}, {100, 100});
  auto* above = AddControl("Above", {100, 100}, {100, 100});
  Listen(below, true);
  Listen(above, true);
  events->PointerDown(0, {100, 100});
  // About 2.2 units of travel is below the drag threshold, so neither a drag nor an end of drag is
  // reported.
  events->PointerMove(0, {102, 101});
  events->PointerUp(0, {102, 101});
  EXPECT_EQ(journal, (std::vector<std::string>{"Above:down", "Above:up"}));
}

TEST_F(PointerEvents, ButtonClicksOnlyWhenReleasedOverItAndWhenInteractable) {
  auto* object = AddControl("TombolPlay", {640, 360}, {200, 80});
  auto* button = object->AddComponent<platform::ui::Button>();
  Step();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });

  events->PointerDown(0, {640, 360});
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(object->GetComponent<platform::ui::Image>()->tint(), button->pressedColor);
  events->PointerUp(0, {640, 360});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(object->GetComponent<platform::ui::Image>()->tint(), button->normalColor);

  events->PointerDown(0, {640, 360});
  // The button covers x 540 to 740, so this release misses it and the press is dropped without a
  // click.
  events->PointerUp(0, {10, 10});  // slid off before letting go
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  events->PointerDown(0, {640, 360});
  events->PointerUp(0, {640, 360});
  // Disabling blocks the press by name as well as the pointer, so the count stays at 1.
  EXPECT_FALSE(platform::ui::Press(engine, "TombolPlay"));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(object->GetComponent<platform::ui::Image>()->tint(), button->disabledColor);

  button->SetInteractable(true);
  EXPECT_TRUE(platform::ui::Press(engine, "TombolPlay"));
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEvents, PressByNameWorksWithoutAnyPointerAndSkipsInactivePanels) {
  auto* panel = AddControl("PanelFinish", {640, 360}, {400, 300});
  auto* take = AddControl("TombolAmbil", {200, 150}, {100, 50}, panel);
  int clicks = 0;
  take->AddComponent<platform::ui::Button>()->AddListener([&] { ++clicks; });
  Step();
  EXPECT_TRUE(platform::ui::Press(engine, "TombolAmbil"));
  // Only the parent is switched off; the button's own flag is untouched, yet it can no longer be
  // found for pressing.
  panel->SetActive(false);
  platform::LogCapture log;
  EXPECT_FALSE(platform::ui::Press(engine, "TombolAmbil"));
  EXPECT_TRUE(log.Contains("No active control named TombolAmbil"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, HoldAndReleaseByNameDriveAPedal) {
  auto* pedal = AddControl("Gas", {1100, 100}, {100, 150});
  Listen(pedal, true);
  EXPECT_TRUE(platform::ui::Hold(engine, "Gas"));
  EXPECT_TRUE(platform::ui::Release(engine, "Gas"));
  // Release by name reports an end of drag even though nothing moved, unlike a real pointer that
  // stays within the threshold.
  EXPECT_EQ(journal, (std::vector<std::string>{"Gas:down", "Gas:up", "Gas:enddrag"}));
}

TEST_F(PointerEvents, PointerOverControlFollowsEachPointer) {
  AddControl("Tombol", {100, 100}, {100, 100});
  auto* label = AddControl("Label", {500, 500}, {100, 100});
  // The image still draws, but the pointer passes through it.
  label->GetComponent<platform::ui::Image>()->raycastTarget = false;
  events->PointerMove(0, {100, 100});
  EXPECT_TRUE(events->IsPointerOverControl(0));
  events->PointerMove(0, {500, 500});
  EXPECT_FALSE(events->IsPointerOverControl(0)) << "graphics that do not catch the pointer do not count";
  events->PointerDown(1, {120, 80});
  EXPECT_TRUE(events->IsPointerOverControl(1));
  events->PointerUp(1, {120, 80});
  EXPECT_FALSE(events->IsPointerOverControl(1)) << "a lifted touch is gone";
  // Pointer 2 was never seen, and an unknown id counts as over nothing.
  EXPECT_FALSE(events->IsPointerOverControl(2));
}

TEST_F(PointerEvents, NonFinitePointerPositionsAreIgnored) {
  auto* control = AddControl("Tombol", {100, 100}, {100, 100});
  Listen(control, true);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // This press is dropped whole, so the next one is the first to be heard. The infinite move
  // likewise starts no drag, which is why no end of drag follows the release.
  events->PointerDown(0, {nan, 100});
  events->PointerDown(0, {100, 100});
  events->PointerMove(0, {std::numeric_limits<float>::infinity(), 0});
  events->PointerUp(0, {100, 100});
  EXPECT_EQ(journal, (std::vector<std::string>{"Tombol:down", "Tombol:up"}));
}

TEST_F(PointerEvents, AHandlerThatDestroysItsControlEndsTheEvent) {
  auto* panel = AddControl("Panel", {640, 360}, {600, 400});
  auto* child = AddControl("Close", {300, 200}, {100, 100}, panel);
  Listen(panel, false);
  // The handler destroys the parent of its own control. The panel does not use events, so it would
  // write to the journal if the press still climbed to it or the release still arrived.
  child->AddComponent<EventTrigger>()->AddListener(PointerEventKind::kPointerDown,
                                                   [&](PointerEventData&) { engine.Destroy(panel); });
  events->PointerDown(0, {640, 360});
  events->PointerUp(0, {640, 360});
  Step();
  EXPECT_TRUE(journal.empty());
}

}  // namespace
