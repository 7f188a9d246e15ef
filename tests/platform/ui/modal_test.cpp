// Modals stack: the one shown last is on top, drawn and reachable alone; closing it brings
// back the one under it; a warning's time runs only while it is on top, paused or not.
#include <gtest/gtest.h>

#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/modal.hpp"
#include "platform/ui/ui.hpp"
#include "platform/ui/ui_scene.hpp"
#include "ui_fixture.hpp"

namespace {

using platform::GameObject;
using platform::ui::Modal;

class Modals : public ui_testing::UiFixture {
 protected:
  /// A full-screen modal with one button in its middle.
  Modal* AddModal(const std::string& name, float closeAfter = 0.0f) {
    GameObject* screen = AddControl(name, {640, 360}, {1280, 720});
    AddControl(name + "Button", {640, 360}, {200, 60}, screen)->AddComponent<platform::ui::Button>();
    auto* modal = screen->AddComponent<Modal>();
    modal->closeAfter = closeAfter;
    screen->SetActive(false);
    return modal;
  }
  bool Reachable(const std::string& name) { return platform::ui::IsReachable(engine, name); }
  /// What a touch at a point off the modals' buttons lands on.
  std::string TouchedOffTheButtons() {
    GameObject* hit = platform::ui::UiScene::Raycast(platform::ui::UiScene::Layout(engine, {1280.0f, 720.0f}), {100.0f, 100.0f});
    return hit ? hit->name() : "";
  }
};

TEST_F(Modals, OnlyTheTopOneIsReachableAndClosingItBringsBackTheOneUnder) {
  GameObject* under = AddControl("Under", {100, 100}, {100, 100});
  under->AddComponent<platform::ui::Button>();
  Modal* a = AddModal("A");
  Modal* b = AddModal("B");
  Modal* c = AddModal("C");
  Step();
  EXPECT_EQ(TouchedOffTheButtons(), "Under");
  EXPECT_TRUE(Modal::Lets(*under));
  for (Modal* m : {a, b, c}) m->gameObject().SetActive(true);
  EXPECT_EQ(Modal::Top(), c);
  EXPECT_TRUE(Reachable("CButton"));
  EXPECT_FALSE(Reachable("BButton"));
  EXPECT_FALSE(Reachable("AButton"));
  EXPECT_EQ(TouchedOffTheButtons(), "C") << "the backdrop takes the touch";
  EXPECT_FALSE(platform::ui::Press(engine, "Under")) << "nor can a control under it be pressed by name";
  EXPECT_FALSE(Modal::Lets(*under));
  EXPECT_FALSE(Modal::Lets(b->gameObject()));
  EXPECT_TRUE(Modal::Lets(*engine.Find("CButton")));
  // Closing one under the top changes nothing on screen; closing the top shows the next.
  b->Close();
  EXPECT_TRUE(Reachable("CButton"));
  EXPECT_FALSE(Reachable("AButton"));
  c->Close();
  EXPECT_EQ(Modal::Top(), a);
  EXPECT_TRUE(Reachable("AButton"));
  // Shown again, a modal comes back on top.
  c->gameObject().SetActive(true);
  EXPECT_EQ(Modal::Top(), c);
  a->Close();
  c->Close();
  EXPECT_EQ(Modal::Top(), nullptr);
  EXPECT_EQ(TouchedOffTheButtons(), "Under");
}

TEST_F(Modals, AWarningsTimeRunsOnlyOnTopAndWhilePaused) {
  Modal* warning = AddModal("Warning", 1.0f);
  Modal* over = AddModal("Over");
  warning->gameObject().SetActive(true);
  over->gameObject().SetActive(true);
  Step(120);
  EXPECT_TRUE(warning->gameObject().activeSelf()) << "no time passes under another modal";
  over->Close();
  engine.SetPaused(true);
  Step(55);
  EXPECT_TRUE(warning->gameObject().activeSelf());
  Step(10);
  EXPECT_FALSE(warning->gameObject().activeSelf());
  engine.SetPaused(false);
}

TEST_F(Modals, AModalThatPausesLetsGoOnlyOfItsOwnHold) {
  Modal* first = AddModal("First");
  Modal* second = AddModal("Second");
  first->pausesGame = true;
  second->pausesGame = true;
  first->gameObject().SetActive(true);
  second->gameObject().SetActive(true);
  EXPECT_TRUE(engine.paused());
  first->Close();
  EXPECT_TRUE(engine.paused()) << "the second still holds it";
  second->Close();
  EXPECT_FALSE(engine.paused());
}

}  // namespace
