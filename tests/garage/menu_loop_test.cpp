// The whole loop of the game on its real scenes: the menu, the settings, the map, the drive
// (driven by the autopilot), the arrival pay and back in the menu with the new balance.
#include "content/tiles/tile_road.hpp"
#include "controls/game_input.hpp"
#include "drive/autopilot.hpp"
#include "drive/game_manager.hpp"
#include "menu_fixture.hpp"

namespace {

using garage_testing::MenuScene;
using platform::PlayerPrefs;

class MenuLoop : public MenuScene {
 protected:
  void SetUp() override {
    MenuScene::SetUp();
    game::GameInput::ZeroAll();
  }
  void TearDown() override {
    game::GameInput::ZeroAll();
    MenuScene::TearDown();
  }
  /// Presses a control, then lets a frame pass as a player would before the next press.
  bool Tap(const char* name) {
    const bool pressed = Press(name);
    Step();
    return pressed;
  }
  bool StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
  }
};

TEST_F(MenuLoop, FromTheMenuThroughADriveBackToTheMenuWithTheWage) {
  OpenMenu();
  ASSERT_EQ(PlayerPrefs::GetInt("Currency"), 5000);

  // Nothing but the city bus is affordable yet.
  ASSERT_TRUE(Tap("NextCar"));
  ASSERT_TRUE(Tap("Buy"));
  EXPECT_TRUE(Shown("Shop"));
  ASSERT_TRUE(Tap("TutupShop"));
  ASSERT_TRUE(Tap("PrevCar"));
  // A new player owns the city bus from the start.
  EXPECT_TRUE(Shown("Play"));
  EXPECT_FALSE(Shown("Buy"));
  EXPECT_EQ(PlayerPrefs::GetInt("Car0"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5000);

  ASSERT_TRUE(Tap("TombolGraphic"));
  ASSERT_TRUE(Tap("GraphicFast"));
  ASSERT_TRUE(Tap("KembaliPanelGraphic"));
  ASSERT_TRUE(Tap("TombolControl"));
  ASSERT_TRUE(Tap("KontrolTombol"));
  ASSERT_TRUE(Tap("KembaliPanelControl"));

  platform::GameObject* holder = engine.CreateGameObject("Autopilot");
  engine.DontDestroyOnLoad(holder);
  auto* pilot = holder->AddComponent<game::Autopilot>();
  pilot->centreLine = content::RoadCentreAt;

  ASSERT_TRUE(Tap("Play"));
  ASSERT_TRUE(Tap("Origin1"));
  ASSERT_TRUE(Tap("Destination2"));
  EXPECT_TRUE(Shown("CanvasLoading"));
  ASSERT_TRUE(StepUntil([&] { return Loaded("Play"); }, 60));
  EXPECT_EQ(engine.qualityLevel(), 1);
  Step();
  auto* gm = engine.FindWithTag("GameController")->GetComponent<game::GameManager>();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->TotalGaji, 500);
  EXPECT_EQ(gm->Origin->text, "Sukamaju");
  EXPECT_EQ(gm->Destination->text, "Karangsari");

  ASSERT_TRUE(StepUntil([&] { return pilot->record->finished; }, 60 * 60 * 10));
  EXPECT_TRUE(pilot->record->arrived);
  EXPECT_TRUE(Loaded("Menu"));
  Step(2);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5500);
  EXPECT_EQ(TextOf("Uang"), "5,500");
  EXPECT_EQ(PlayerPrefs::GetInt("FirstRun"), 3);
  EXPECT_EQ(PlayerPrefs::GetString("Setir"), "Tombol");
  EXPECT_EQ(menu().ID, 0);
  EXPECT_NE(menu().standVehicle(), nullptr);
}

}  // namespace
