/*
 * Checks how the menu starts from different profiles and how the showroom answers the player:
 * seeding a new profile, showing the stored vehicle, fading in, turning the camera and clearing
 * progress. A test usually writes profile keys, opens the menu and then compares labels, visible
 * buttons and stored values. The keys go in before OpenMenu because the menu reads them as it
 * starts. The scene wakes on its first frame and starts on its second, so tests that look at the
 * start itself step frame by frame. Tests that loop over cases give each pass its own store and
 * load the menu again.
 */
#include <SDL.h>

#include "garage/camera_menu.hpp"
#include "menu_fixture.hpp"
#include "platform/input/focus_navigator.hpp"
#include "platform/input/ui_pointer_feed.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/time.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/profile_store.hpp"
#include "platform/prefs/scratch_dir.hpp"
#include "platform/ui/image.hpp"
#include "support/sdl_events.hpp"

namespace {

using garage_testing::MenuScene;
using platform::PlayerPrefs;

// Copies what the profile holds when it starts: added after the menu controller, it starts
// right after the menu start and before the menu's first frame.
class ProfileSnapshot : public platform::Behaviour {
 public:
  // If Start never ran, these would stay at zero and fail the test, which expects 53 keys and a 3
  // in each of the numbers.
  std::size_t keys = 0;
  int firstRun = 0, car0 = 0, vehicle9Spoiler = 0, vehicle0Bumper = 0;
  bool currency = true;
  void Start() override {
    keys = PlayerPrefs::Current().Size();
    firstRun = PlayerPrefs::GetInt("FirstRun");
    car0 = PlayerPrefs::GetInt("Car0");
    vehicle9Spoiler = PlayerPrefs::GetInt("9Spoiler0");
    vehicle0Bumper = PlayerPrefs::GetInt("0FrontBumper0");
    currency = PlayerPrefs::HasKey("Currency");
  }
};

// A key-down only; whoever sends it has to clear the input state afterwards.
SDL_Event KeyH() { return testing_support::KeyEvent(SDLK_h, true); }

// "Currency" is not among these 52 keys, so the tests add 1 for it and expect 53.
constexpr std::size_t kSeededKeys = 2 + 50;  // "FirstRun", "Car0" and five body-kit parts of vehicles 0 … 9

TEST_F(MenuScene, AFreshProfileIsGivenTheStartingBalanceThenSeededBeforeTheFirstFrame) {
  engine.scenes().LoadAsync("Menu");
  Step();  // the scene is built and awake
  auto* snapshot = engine.FindWithTag("GameController")->AddComponent<ProfileSnapshot>();
  Step();  // the menu starts, then runs its first frame

  // The snapshot was taken in Start, so this shows that the balance and the unlocks were both
  // there before the first frame, not added by it.
  EXPECT_EQ(snapshot->keys, kSeededKeys + 1);
  EXPECT_TRUE(snapshot->currency);
  EXPECT_EQ(snapshot->firstRun, 3);
  EXPECT_EQ(snapshot->car0, 3);
  EXPECT_EQ(snapshot->vehicle9Spoiler, 3);
  EXPECT_EQ(snapshot->vehicle0Bumper, 3);

  // The first frame's money reload finds the balance and keeps the unlocks.
  EXPECT_EQ(PlayerPrefs::Current().Size(), kSeededKeys + 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5000);
  EXPECT_EQ(PlayerPrefs::GetInt("Car0"), 3);
  EXPECT_EQ(TextOf("Uang"), "5,000");
  EXPECT_EQ(menu().ID, 0);
  ASSERT_NE(menu().standVehicle(), nullptr);
  EXPECT_TRUE(Shown("Play"));
  EXPECT_FALSE(Shown("Buy"));

  // The next entry finds "FirstRun" and writes nothing more.
  engine.scenes().LoadAsync("Menu");
  Step(3);
  // One of the seeded parts, still at its value after the second entry.
  EXPECT_EQ(PlayerPrefs::GetInt("4Rims0"), 3);
  EXPECT_EQ(PlayerPrefs::Current().Size(), kSeededKeys + 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5000);
}

TEST_F(MenuScene, AFreshProfileOwnsTheCityBusAfterAnyNumberOfFramesAndRestarts) {
  ScratchDir dir;
  // One file serves all three passes, so each launch meets what the one before it stored, as after
  // a real restart.
  const auto file = dir.path() / "profile.db";
  for (int launch = 1; launch <= 3; ++launch) {
    SCOPED_TRACE(launch);
    PlayerPrefs::Install(platform::OpenProfileStore(file));
    // Asks for 62, 122 and then 182 frames, so anything the menu does on each frame gets many
    // chances to disturb the balance or the unlock.
    OpenMenu(2 + 60 * launch);
    // Browsing away and back asks the store again whether the city bus is owned.
    ASSERT_TRUE(Press("NextCar"));
    Step();
    ASSERT_TRUE(Press("PrevCar"));
    Step();
    EXPECT_EQ(menu().ID, 0);
    EXPECT_TRUE(Shown("Play"));
    EXPECT_FALSE(Shown("Buy"));
    EXPECT_EQ(PlayerPrefs::GetInt("Car0"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5000);
    EXPECT_EQ(TextOf("Uang"), "5,000");
    // Still 53 keys: neither the restart nor the browsing has left a new one behind.
    EXPECT_EQ(PlayerPrefs::Current().Size(), kSeededKeys + 1);
  }
}

TEST_F(MenuScene, TheStartSetsTheTitleRateQualityAndFadesTheScreenIn) {
  // Two frames: the scene wakes, then the menu starts and runs its first frame, so the fade has
  // taken one step and alpha is about 0.995.
  OpenMenu(2);
  EXPECT_EQ(TextOf("Judul"), "BUS SIMULATOR");
  EXPECT_EQ(engine.time().targetFrameRate, 60);
  EXPECT_EQ(engine.qualityLevel(), 3);
  const platform::ui::Image* fade = menu().screenFade.get();
  ASSERT_NE(fade, nullptr);
  EXPECT_GT(fade->color.a, 0.9f);
  Step(60);
  // The fade takes 0.3 a second. After 61 frames at 60 a second alpha is 1 - 0.3 * 61 / 60, about
  // 0.695.
  EXPECT_NEAR(fade->color.a, 1.0f - 0.3f * 61.0f / 60.0f, 0.02f);
  Step(150);
  // After 211 frames the sum is 1 - 1.055, slightly below zero, so the check allows an overshoot
  // and does not ask for exactly 0.
  EXPECT_LE(fade->color.a, 0.0f);
}

TEST_F(MenuScene, AFadeImageAuthoredVisibleIsNeverFaded) {
  engine.scenes().LoadAsync("Menu");
  // Exactly one frame: the image exists now, but the menu has not started, so the alpha set below
  // is what its start finds.
  Step();
  platform::Color half = menu().screenFade->color;
  half.a = 0.5f;
  menu().screenFade->color = half;
  Step(120);
  // A running fade would have taken 0.6 off in these 120 frames. Exact equality is fine because
  // 0.5 has an exact float value and nothing should write to it.
  EXPECT_EQ(menu().screenFade->color.a, 0.5f);
}

TEST_F(MenuScene, TheStandShowsTheStoredVehicleAndItsLiveryNumber) {
  PlayerPrefs::SetInt("Currency", 5000);
  PlayerPrefs::SetInt("CarID", 2);
  // The livery key ends in the vehicle's number, so this one belongs to the vehicle chosen by
  // "CarID" above.
  PlayerPrefs::SetInt("Livery2", 17);
  OpenMenu();
  EXPECT_EQ(menu().ID, 2);
  EXPECT_EQ(TextOf("NamaKendaraan"), "Truk Box");
  EXPECT_EQ(TextOf("HargaKendaraan"), "40,000");
  EXPECT_EQ(menu().LiveryText->text, "17");
  // No "Car2" is stored, so the vehicle is not owned: Buy takes the place of Play, even though
  // 5,000 does not cover the price.
  EXPECT_FALSE(Shown("Play"));
  EXPECT_TRUE(Shown("Buy"));
}

TEST_F(MenuScene, UnknownStoredValuesAreKeptAndTheMenuStartsAsUsual) {
  // Below the starting balance on purpose: an existing balance must be left as it is, not raised
  // to 5000.
  PlayerPrefs::SetInt("Currency", 800);
  PlayerPrefs::SetString("Setir", "X");
  PlayerPrefs::SetString("Graphic", "Ultra");
  PlayerPrefs::SetString("Traffic", "Jammed");
  OpenMenu();
  EXPECT_EQ(PlayerPrefs::GetString("Setir"), "X");
  EXPECT_EQ(PlayerPrefs::GetString("Graphic"), "Ultra");
  EXPECT_EQ(PlayerPrefs::GetString("Traffic"), "Jammed");
  // The level a fresh profile starts with too, so the unknown word has not changed the quality.
  EXPECT_EQ(engine.qualityLevel(), 3);
  EXPECT_EQ(TextOf("Uang"), "800");
}

TEST_F(MenuScene, AStoredVehicleOutsideTheListShowsTheCityBusWithOneWarning) {
  for (const int stored : {99, 4, -1}) {
    PlayerPrefs::InstallMemoryStore();
    PlayerPrefs::SetInt("Currency", 5000);
    PlayerPrefs::SetInt("CarID", stored);
    // A new capture for each pass, begun before the menu opens, so the count of one covers this
    // start alone.
    platform::LogCapture log;
    OpenMenu();
    EXPECT_EQ(menu().ID, 0) << stored;
    EXPECT_EQ(TextOf("NamaKendaraan"), "Bus Kota") << stored;
    EXPECT_NE(menu().standVehicle(), nullptr) << stored;
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u) << stored;
    EXPECT_TRUE(log.Contains("CarID " + std::to_string(stored) + " is not in the vehicle list")) << stored;
  }
}

TEST_F(MenuScene, TheHKeyClearsTheProfileOnlyInDeveloperMode) {
  for (const bool developer : {false, true}) {
    PlayerPrefs::InstallMemoryStore();
    PlayerPrefs::SetInt("Currency", 12345);
    PlayerPrefs::SetInt("Car2", 3);
    game::DeveloperMode::enabled = developer;
    OpenMenu();
    // Counted after the menu has opened, because its start adds keys of its own to the two set
    // above.
    const std::size_t keys = PlayerPrefs::Current().Size();
    platform::LogCapture log;
    platform::Input::Current().BeginFrame();
    // The event goes in after BeginFrame and before Step, so that the press belongs to the frame
    // Step runs.
    platform::Input::Current().HandleSdlEvent(KeyH());
    Step();
    platform::Input::Current().BeginFrame();
    if (developer) {
      // Everything went; the money reload of the same frame restored the starting balance.
      EXPECT_EQ(PlayerPrefs::Current().Size(), 1u);
      EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5000);
      EXPECT_EQ(TextOf("Uang"), "5,000");
      EXPECT_TRUE(log.Contains("Player prefs deleted"));
    } else {
      EXPECT_EQ(PlayerPrefs::Current().Size(), keys);
      EXPECT_EQ(PlayerPrefs::GetInt("Car2"), 3);
      EXPECT_EQ(TextOf("Uang"), "12,345");
      EXPECT_FALSE(log.Contains("Player prefs deleted"));
    }
    // H was never released, so without this it would still count as held when the second pass
    // presses it.
    platform::Input::Current().Reset();
  }
}

TEST_F(MenuScene, TheShowroomCameraTurnsForADragOverTheHallButNotOverAButton) {
  PlayerPrefs::SetInt("Currency", 5000);
  OpenMenu();
  auto* camera = engine.FindObjectOfType<game::CameraMenu>();
  ASSERT_NE(camera, nullptr);
  // With the automatic turn off, a velocity can come only from the drag.
  camera->AutoRotate = false;
  struct Drag {
    int x, y;  // window pixels from the top-left
    bool turns;
  };
  // The hall above the vehicle's name plate; the "<" button at the left edge.
  for (const Drag& drag : {Drag{640, 250, true}, Drag{70, 360, false}}) {
    platform::Input& input = platform::Input::Current();
    // Clears what the previous drag left, or the button case could see the speed of the hall case.
    camera->ResetValues();
    for (int i = 0; i < 6; ++i) {
      SDL_Event e{};
      // Six frames make one drag: button down, four moves, button up. The pointer goes 8 pixels
      // right each time, from 640 to 680 in the first case.
      e.type = i == 0 ? SDL_MOUSEBUTTONDOWN : i == 5 ? SDL_MOUSEBUTTONUP : SDL_MOUSEMOTION;
      const int x = drag.x + 8 * i;
      // Motion and button data share storage in the SDL event union, so only the member that
      // matches the type may be filled.
      if (e.type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = drag.y;
      } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = drag.y;
      }
      input.BeginFrame();
      input.HandleSdlEvent(e);
      // The interface gets the pointer before the frame runs, so a press on a button has already
      // reached it when the camera updates.
      platform::UiPointerFeed::Feed(engine, input);
      Step();
    }
    // Read after the release: a drag to the right over the hall leaves a positive velocity, and
    // one begun on the button must leave none.
    EXPECT_EQ(camera->velocityX > 0.0f, drag.turns) << drag.x;
  }
}

TEST_F(MenuScene, ResetAsksFirstAndOnlyResetEmptiesTheProfile) {
  struct Case {
    const char* answer;
    bool cleared;
  };
  for (const Case& c : {Case{"KonfirmasiBatal", false}, Case{"KonfirmasiYa", true}}) {
    SCOPED_TRACE(c.answer);
    PlayerPrefs::InstallMemoryStore();
    // 777 differs from the starting balance of 5000, so a kept profile cannot be mistaken for a
    // reset one.
    PlayerPrefs::SetInt("Currency", 777);
    PlayerPrefs::SetInt("Car3", 3);
    PlayerPrefs::SetInt("CarID", 3);
    OpenMenu();
    ASSERT_TRUE(Press("Hapus"));
    // Nothing is cleared by the button itself: it asks, with Cancel focused.
    EXPECT_TRUE(Shown("Konfirmasi"));
    EXPECT_EQ(PlayerPrefs::GetInt("Car3"), 3);
    EXPECT_EQ(TextOf("Pertanyaan"), "Reset all progress?");
    EXPECT_EQ(TextOf("KonfirmasiYa"), "Reset");
    // The navigator gets a frame to take up the new panel before its focus is read.
    Step();
    auto* keys = engine.FindObjectOfType<platform::ui::FocusNavigator>();
    ASSERT_NE(keys, nullptr);
    ASSERT_NE(keys->focused(), nullptr);
    EXPECT_EQ(keys->focused()->gameObject().name(), "KonfirmasiBatal");

    ASSERT_TRUE(Press(c.answer));
    EXPECT_FALSE(Shown("Konfirmasi"));
    if (c.cleared) {
      // What is left is a fresh profile: the starting balance and the city bus, owned and on the stand.
      EXPECT_FALSE(PlayerPrefs::HasKey("Car3"));
      EXPECT_FALSE(PlayerPrefs::HasKey("CarID"));
      // No frame has run since the press, so the answer itself has to restore the balance, the
      // city bus and the label. The H key differs: after it only the balance is left.
      EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5000);
      EXPECT_EQ(PlayerPrefs::GetInt("Car0"), 3);
      EXPECT_EQ(TextOf("Uang"), "5,000");
      // The buttons are checked after a frame, and the unlock once more to show that this frame
      // has kept it.
      Step();
      EXPECT_TRUE(Shown("Play"));
      EXPECT_FALSE(Shown("Buy"));
      EXPECT_EQ(PlayerPrefs::GetInt("Car0"), 3);
      EXPECT_EQ(menu().ID, 0);
    } else {
      EXPECT_EQ(PlayerPrefs::GetInt("Car3"), 3);
      EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 777);
    }
  }
}

}  // namespace
