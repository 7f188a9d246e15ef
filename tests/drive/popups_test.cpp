// The drive's popups are modals: one at a time on top, over a dim backdrop that takes the
// touches, the keys acting on the top one alone; warnings close by themselves and hold the
// drive still; Home asks before it throws the drive away; a link that cannot open says so.
#include <SDL.h>

#include "drive_fixture.hpp"
#include "platform/input/focus_navigator.hpp"
#include "platform/input/input.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui.hpp"
#include "platform/ui/ui_scene.hpp"
#include "support/sdl_events.hpp"
#include "support/window_events.hpp"

namespace {

using drive_testing::DriveScene;
using platform::PlayerPrefs;

class Popups : public DriveScene {
 protected:
  void SetUp() override {
    DriveScene::SetUp();
    platform::Input::Current().Reset();
    Route("Satu", 1, "Dua", 2);
    LoadPlay();
  }
  void TearDown() override {
    platform::UrlOpener::SetOpener({});
    platform::Input::Current().Reset();
    DriveScene::TearDown();
  }

  /// A mouse click where the named control lies on the window, whatever covers it.
  void ClickAt(const char* name) {
    platform::ui::UiScene::Layout(engine, platform::ui::Screen::Size());
    platform::GameObject* control = platform::ui::FindControl(engine, name);
    ASSERT_NE(control, nullptr) << name;
    const auto* canvas = control->GetComponentInParent<platform::ui::Canvas>();
    const platform::Vec2 size = platform::ui::Screen::Size();
    const platform::Vec2 at = control->GetComponent<platform::ui::RectTransform>()->canvasCenter() * canvas->ScaleFor(size);
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(size.y - at.y);
    Frame({testing_support::MouseButton(true, x, y)});
    Frame({testing_support::MouseButton(false, x, y)});
  }
  bool Reachable(const char* name) { return platform::ui::IsReachable(engine, name); }
  std::string Focused() {
    auto* keys = engine.FindObjectOfType<platform::ui::FocusNavigator>();
    return keys && keys->focused() ? keys->focused()->gameObject().name() : "";
  }
  std::string TextOf(const char* path) {
    platform::GameObject* object = engine.Find(path);
    auto* text = object ? object->GetComponentInChildren<platform::ui::Text>() : nullptr;
    return text ? text->text : "";
  }
  void Arrive() {
    gm()->vehicleAudio->Finish = true;
    Frame();
    ASSERT_TRUE(Reachable("TombolFinishNo"));
  }
  /// The paid rescue refused for lack of money: the shop.
  void RefusedRescue() {
    PlayerPrefs::SetInt("Currency", 150);
    Frame();
    ASSERT_TRUE(platform::ui::Press(engine, "TombolTeleportBayar"));
    Frame();
    ASSERT_TRUE(gm()->Shop->activeSelf());
  }
};

// A warning opened over another popup: what the player sees and what each answer does.
TEST_F(Popups, AWarningOverAnotherPopupIsTheOnlyOneShownAndAnswering) {
  struct Case {
    const char* under;        // the popup opened first
    const char* underButton;  // its main button, which must not answer under the warning
    bool arrival;        // else the refused rescue's shop
    const char* clickAt;  // what lies under the backdrop where it is clicked
  };
  struct Answer {
    const char* name;
    SDL_Keycode key;  // 0: a click on the backdrop over the button under it
    bool closes;      // the warning
  };
  // The shop first: the arrival panel stays for the rest of the drive.
  const Case cases[] = {{"Shop", "TutupShop", false, "TombolHome"},
                        {"PanelFinish", "TombolFinishNo", true, "TombolFinishNo"}};
  // Keypad Enter is the arrival panel's take-wage key only, not the warnings' OK.
  const Answer answers[] = {
      {"backdrop", 0, false}, {"Return", SDLK_RETURN, true}, {"Escape", SDLK_ESCAPE, true}, {"keypad Enter", SDLK_KP_ENTER, false}};
  for (const Case& c : cases) {
    for (const Answer& a : answers) {
      SCOPED_TRACE(std::string(c.under) + " / " + a.name);
      if (c.arrival) {
        Arrive();
      } else {
        RefusedRescue();
      }
      const int money = PlayerPrefs::GetInt("Currency");
      // No ad is ready: the warning opens over the first popup.
      gm()->TombolTeleport();
      Frame();
      ASSERT_TRUE(gm()->WarningConnection->activeSelf());
      EXPECT_TRUE(Reachable("TutupWarningConnection"));
      EXPECT_FALSE(Reachable(c.underButton)) << "the popup under the warning is hidden";
      EXPECT_EQ(Focused(), "TutupWarningConnection");
      EXPECT_TRUE(engine.paused());

      if (a.key == 0) {
        ClickAt(c.clickAt);
        EXPECT_FALSE(Reachable("Konfirmasi")) << "Home did not hear the click";
      } else {
        Tap(a.key);
      }
      EXPECT_EQ(gm()->WarningConnection->activeSelf(), !a.closes);
      // Whatever the answer, the popup under the warning did nothing and is back once it goes.
      gm()->WarningConnection->SetActive(false);
      Frame();
      EXPECT_EQ(PlayerPrefs::GetInt("Currency"), money) << "the wage is not taken, nothing is charged";
      EXPECT_TRUE(engine.scenes().GetSceneByName("Play"));
      EXPECT_TRUE(Reachable(c.underButton));
      EXPECT_EQ(engine.paused(), !c.arrival) << "the shop, a warning too, still holds the drive";
      Frame();
      EXPECT_EQ(PlayerPrefs::GetInt("Currency"), money);
      gm()->Shop->SetActive(false);
    }
  }
}

TEST_F(Popups, ReturnOnTheArrivalPanelTakesTheWageOnce) {
  Route("Satu", 1, "Tiga", 3);
  Arrive();
  const int money = PlayerPrefs::GetInt("Currency");
  EXPECT_EQ(Focused(), "TombolFinishNo");
  // Return is both the focused button's key and the panel's main-button key: one wage only.
  Tap(SDLK_RETURN);
  Frame();
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), money + gm()->TotalGaji);
}

TEST_F(Popups, AWarningHoldsTheDriveStillAndClosesAfterThreeSeconds) {
  gm()->TombolTeleport();
  const double game_time = engine.time().time;
  for (int i = 0; i < 170; ++i) Frame();  // 2.8 s
  EXPECT_TRUE(gm()->WarningConnection->activeSelf());
  EXPECT_TRUE(engine.paused());
  EXPECT_EQ(engine.time().time, game_time);
  for (int i = 0; i < 20; ++i) Frame();  // past 3 s
  EXPECT_FALSE(gm()->WarningConnection->activeSelf());
  EXPECT_FALSE(engine.paused());
}

TEST_F(Popups, AWarningOverThePausePanelLeavesTheDrivePausedWhenItCloses) {
  gm()->TombolPause();
  ASSERT_TRUE(engine.paused());
  gm()->TombolTeleport();
  Frame();
  Tap(SDLK_ESCAPE);
  EXPECT_FALSE(gm()->WarningConnection->activeSelf());
  EXPECT_TRUE(engine.paused()) << "the pause panel still holds the drive";
  EXPECT_TRUE(Reachable("TombolResume"));
}

TEST_F(Popups, HomeAsksWithStayFocusedStayKeepsTheDriveAndLeaveReturnsToTheMenu) {
  ASSERT_TRUE(platform::ui::Press(engine, "TombolHome"));
  Frame();
  EXPECT_TRUE(Reachable("Konfirmasi"));
  EXPECT_EQ(TextOf("Pertanyaan"), "Leave this drive? The wage is lost.");
  EXPECT_EQ(TextOf("KonfirmasiBatal"), "Stay");
  EXPECT_EQ(TextOf("KonfirmasiYa"), "Leave");
  EXPECT_EQ(Focused(), "KonfirmasiBatal");
  EXPECT_TRUE(engine.paused());

  Tap(SDLK_RETURN);  // Stay
  EXPECT_FALSE(Reachable("Konfirmasi"));
  EXPECT_FALSE(engine.paused());
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_TRUE(TileLoaded("Play"));

  ASSERT_TRUE(platform::ui::Press(engine, "TombolHome"));
  Frame();
  Tap(SDLK_RIGHT);
  EXPECT_EQ(Focused(), "KonfirmasiYa");
  Tap(SDLK_RETURN);  // Leave: the fade to black, then the menu
  EXPECT_FALSE(engine.paused());
  ASSERT_TRUE(StepUntil([&] { return TileLoaded("Menu"); }, 120));
  EXPECT_FALSE(TileLoaded("Play"));
}

TEST_F(Popups, ALinkTheBrowserCannotOpenSaysSo) {
  for (const bool opens : {true, false}) {
    SCOPED_TRACE(opens);
    platform::UrlOpener::SetOpener([opens](const std::string&) { return opens; });
    ASSERT_TRUE(platform::ui::Press(engine, "TombolInstagram"));
    EXPECT_EQ(gm()->WarningBrowser->activeSelf(), !opens);
    if (!opens) {
      EXPECT_EQ(TextOf("CanvasPopup/WarningBrowser/Panel/Judul"), "Could not open the browser");
    }
  }
}

TEST_F(Popups, TheShopSaysHowMuchTheRescueIsShort) {
  RefusedRescue();
  EXPECT_EQ(TextOf("CanvasPopup/Shop/Panel/Judul"), "Not enough money: 50 more needed");
}

}  // namespace
