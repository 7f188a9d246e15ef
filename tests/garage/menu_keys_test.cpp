// The menu without a mouse: the keys move a focus between the buttons of the panel on top,
// Return presses the focused one, Escape goes back one panel and, on the showroom, asks
// before quitting. Everything here goes in as SDL key events, as the window feeds them.
#include <SDL.h>

#include "menu_fixture.hpp"
#include "platform/input/focus_navigator.hpp"
#include "support/sdl_events.hpp"
#include "support/window_events.hpp"

namespace {

using garage_testing::MenuScene;
using platform::PlayerPrefs;

class MenuKeys : public MenuScene {
 protected:
  void SetUp() override {
    MenuScene::SetUp();
    // A profile that has seen the menu before: money, and the city bus owned.
    PlayerPrefs::SetInt("Currency", 5000);
    PlayerPrefs::SetInt("FirstRun", 3);
    PlayerPrefs::SetInt("Car0", 3);
  }
  /// One frame with these SDL events.
  std::string Focused() {
    auto* keys = engine.FindObjectOfType<platform::ui::FocusNavigator>();
    return keys && keys->focused() ? keys->focused()->gameObject().name() : "";
  }
};

TEST_F(MenuKeys, FromTheShowroomThroughTheMapToAStartedDriveWithKeysAlone) {
  OpenMenu();
  Frame();
  EXPECT_EQ(Focused(), "Play");
  // The focus ring is drawn round the focused button.
  platform::GameObject* ring = engine.Find("FocusRing");
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(&ring->transform().parent()->gameObject(), engine.Find("Play"));

  Tap(SDLK_RETURN);
  EXPECT_TRUE(Shown("PanelOrigin"));
  EXPECT_EQ(Focused(), "Origin1");
  // The cities alternate above and below the road: Right goes along the row.
  Tap(SDLK_RIGHT);
  EXPECT_EQ(Focused(), "Origin3");
  Tap(SDLK_RIGHT);
  EXPECT_EQ(Focused(), "Origin5");
  Tap(SDLK_LEFT);
  EXPECT_EQ(Focused(), "Origin3");
  Tap(SDLK_RETURN);
  EXPECT_EQ(PlayerPrefs::GetString("Origin"), "Tiga");
  EXPECT_TRUE(Shown("PanelDestination"));
  EXPECT_EQ(Focused(), "Destination1");
  // The origin's own button is not usable: the focus passes over it.
  Tap(SDLK_RIGHT);
  EXPECT_EQ(Focused(), "Destination5");
  Tap(SDLK_RETURN);
  EXPECT_EQ(PlayerPrefs::GetString("Destination"), "Lima");
  EXPECT_TRUE(Shown("CanvasLoading"));
  for (int i = 0; i < 120 && !Loaded("Play"); ++i) Frame();
  EXPECT_TRUE(Loaded("Play"));
  EXPECT_FALSE(Loaded("Menu"));
}

TEST_F(MenuKeys, AQuickTapDownAndUpWithinOneFrameStillMovesTheFocus) {
  OpenMenu();
  Frame();
  Tap(SDLK_RETURN);
  ASSERT_EQ(Focused(), "Origin1");
  Frame({testing_support::KeyEvent(SDLK_RIGHT, true), testing_support::KeyEvent(SDLK_RIGHT, false)});
  EXPECT_EQ(Focused(), "Origin3");
  Frame();
  Frame({testing_support::KeyEvent(SDLK_LEFT, true), testing_support::KeyEvent(SDLK_LEFT, false)});
  EXPECT_EQ(Focused(), "Origin1");
}

TEST_F(MenuKeys, TheStickAndTheDpadMoveTheFocusToo) {
  OpenMenu();
  Frame();
  ASSERT_EQ(Focused(), "Play");
  Frame({testing_support::PadButton(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)});
  Frame({testing_support::PadButton(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false)});
  EXPECT_EQ(Focused(), "TombolRate");
  // Held up past half way, the stick moves once (up the column of links), not every frame.
  Frame({testing_support::PadAxis(0, SDL_CONTROLLER_AXIS_LEFTY, -32000)});
  Frame();
  Frame();
  Frame({testing_support::PadAxis(0, SDL_CONTROLLER_AXIS_LEFTY, 0)});
  EXPECT_EQ(Focused(), "TombolMore");
}

TEST_F(MenuKeys, EscapeGoesBackOnePanel) {
  struct Case {
    std::vector<const char*> open;  // pressed in turn to reach the panel
    const char* panel;              // shown, then gone after Escape
    const char* back;               // shown after Escape
  };
  const Case cases[] = {
      {{"TombolControl"}, "PanelControl", "CanvasGarage"},
      {{"TombolGraphic"}, "PanelGraphic", "CanvasGarage"},
      {{"TombolTraffic"}, "PanelTraffic", "CanvasGarage"},
      {{"Play"}, "CanvasMap", "CanvasGarage"},
      {{"Play", "Origin4"}, "PanelDestination", "PanelOrigin"},
      {{"NextCar", "NextCar", "NextCar", "Buy"}, "Shop", "CanvasGarage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    OpenMenu();
    for (const char* name : c.open) {
      ASSERT_TRUE(Press(name)) << name;
      Frame();
    }
    ASSERT_TRUE(Shown(c.panel));
    Tap(SDLK_ESCAPE);
    EXPECT_FALSE(Shown(c.panel));
    EXPECT_TRUE(Shown(c.back));
    EXPECT_FALSE(Shown("Konfirmasi"));
  }
}

TEST_F(MenuKeys, EscapeOnTheShowroomAsksBeforeQuitting) {
  OpenMenu();
  Frame();
  Tap(SDLK_ESCAPE);
  EXPECT_TRUE(Shown("Konfirmasi"));
  EXPECT_EQ(TextOf("Pertanyaan"), "Quit the game?");
  EXPECT_EQ(Focused(), "KonfirmasiBatal");
  EXPECT_FALSE(engine.quitRequested());
  // Escape on the question is its Cancel; so is Return on the focused Cancel.
  Tap(SDLK_ESCAPE);
  EXPECT_FALSE(Shown("Konfirmasi"));
  EXPECT_TRUE(Shown("CanvasGarage"));
  Tap(SDLK_ESCAPE);
  Tap(SDLK_RETURN);
  EXPECT_FALSE(Shown("Konfirmasi"));
  EXPECT_FALSE(engine.quitRequested());

  Tap(SDLK_ESCAPE);
  Tap(SDLK_RIGHT);
  EXPECT_EQ(Focused(), "KonfirmasiYa");
  Tap(SDLK_RETURN);
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(PlayerPrefs::GetInt("Car0"), 3);
}

}  // namespace
