// Escape in a drive: the game pauses under the pause panel (no physics, routines or sounds),
// Resume goes on where it stopped, Back to menu asks and then returns to the menu.
#include <SDL.h>

#include "content/ui_sounds.hpp"
#include "drive/pause_menu.hpp"
#include "platform/audio/audio_source.hpp"
#include "drive_fixture.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/input/focus_navigator.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/ui/ui.hpp"
#include "support/sdl_events.hpp"
#include "support/window_events.hpp"

namespace {

using drive_testing::DriveScene;
using platform::PlayerPrefs;

// Counts its frames and its seconds, each with a routine of its own.
class Ticker : public platform::Behaviour {
 public:
  int frames = 0;
  int seconds = 0;
  void Start() override {
    // Two separate routines, so that a pause is checked against both kinds of wait, by frame and
    // by time.
    StartRoutine(CountFrames());
    StartRoutine(CountSeconds());
  }

 private:
  platform::Routine CountFrames() {
    for (;;) {
      ++frames;
      co_await platform::NextFrame{};
    }
  }
  platform::Routine CountSeconds() {
    for (;;) {
      // The wait comes before the count, so seconds stays 0 until a full second has passed, while
      // frames counts as soon as its routine first runs.
      co_await platform::Seconds{1.0f};
      ++seconds;
    }
  }
};

class Pause : public DriveScene {
 protected:
  void SetUp() override {
    DriveScene::SetUp();
    auto backend = std::make_unique<platform::NullAudioBackend>();
    audio_ = backend.get();
    platform::Audio::Use(std::move(backend));
    // The engine is handed a pointer to a member of this fixture, so TearDown has to remove it
    // before the fixture goes.
    engine.AddSystem(&sounds_);
    // Reset before and after each test, so that a key left held, such as the gas, does not carry
    // over into the next one.
    platform::Input::Current().Reset();
    Route("Satu", 1, "Dua", 2);
    LoadPlay();
  }
  void TearDown() override {
    engine.RemoveSystem(&sounds_);
    platform::Input::Current().Reset();
    DriveScene::TearDown();
  }

  // A panel counts as shown when the engine's search finds its name, so a closed panel is one the
  // search no longer returns.
  bool Shown(const char* name) { return engine.Find(name) != nullptr; }
  // Gives an empty name when there is no navigator or nothing has focus, so a comparison fails
  // with a message instead of dereferencing null.
  std::string Focused() {
    auto* keys = engine.FindObjectOfType<platform::ui::FocusNavigator>();
    return keys && keys->focused() ? keys->focused()->gameObject().name() : "";
  }

  platform::NullAudioBackend* audio_ = nullptr;
  platform::AudioSystem sounds_{engine};
};

TEST_F(Pause, EscapeStopsTheVehicleTheRoutinesAndTheSoundsUntilResume) {
  platform::GameObject* ticking = engine.CreateGameObject("Ticker");
  auto* ticker = ticking->AddComponent<Ticker>();
  // A sound that loops through the drive, as an engine's does.
  auto* hum = ticking->AddComponent<platform::AudioSource>();
  hum->clip = content::ClickClip(engine);
  hum->loop = true;
  hum->Play();
  DriveOff();
  const platform::Vec3 moving_from = Where();
  // (Over a few frames: at 60 frames a second and 50 physics steps, some frames have no step.)
  for (int i = 0; i < 3; ++i) Frame();
  // Without this check a vehicle that never moved would also pass the comparison of positions
  // during the pause.
  ASSERT_NE(Where(), moving_from) << "the vehicle should be under way before the pause";

  ASSERT_TRUE(hum->isPlaying());
  Tap(SDLK_ESCAPE);
  EXPECT_TRUE(engine.paused());
  EXPECT_TRUE(Shown("PanelPause"));
  EXPECT_EQ(Focused(), "TombolResume");
  EXPECT_FALSE(hum->isPlaying());

  // Taken after Escape has been handled, so the values are those of the paused game and must stay
  // exactly equal, not just close.
  const platform::Vec3 held_at = Where();
  const int frames = ticker->frames;
  const int seconds = ticker->seconds;
  const double time = engine.time().time;
  for (int i = 0; i < 180; ++i) Frame();  // three seconds with the gas still held
  EXPECT_EQ(Where(), held_at);
  EXPECT_EQ(ticker->frames, frames);
  EXPECT_EQ(ticker->seconds, seconds);
  EXPECT_EQ(engine.time().time, time);

  Tap(SDLK_RETURN);  // Resume is focused
  EXPECT_FALSE(engine.paused());
  EXPECT_FALSE(Shown("PanelPause"));
  EXPECT_TRUE(hum->isPlaying());
  // Sixty frames are about one second, enough for the one-second wait that the pause interrupted
  // to run out and raise the count.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NE(Where(), held_at);
  EXPECT_GT(ticker->frames, frames);
  EXPECT_GT(ticker->seconds, seconds);
}

// Escape goes back one level at a time: from the settings to the pause panel, and from there to
// the drive. The game stays paused until the last panel closes.
TEST_F(Pause, EscapeOnThePausePanelResumesAndOnItsSettingsGoesBackToIt) {
  Tap(SDLK_ESCAPE);
  ASSERT_TRUE(engine.paused());
  // Resume has the focus when the panel opens, so one step down reaches the settings button.
  Tap(SDLK_DOWN);
  EXPECT_EQ(Focused(), "TombolPengaturan");
  Tap(SDLK_RETURN);
  EXPECT_TRUE(Shown("PanelPengaturan"));
  EXPECT_TRUE(engine.paused());
  Tap(SDLK_ESCAPE);
  EXPECT_TRUE(Shown("PanelPause"));
  EXPECT_TRUE(engine.paused());
  Tap(SDLK_ESCAPE);
  EXPECT_FALSE(Shown("PanelPause"));
  EXPECT_FALSE(engine.paused());
}

TEST_F(Pause, TheSettingsOfTheMenuApplyToTheDriveAtOnce) {
  // Opens the panel by a direct call, as the keys have tests of their own.
  gm()->TombolPause();
  ASSERT_TRUE(platform::ui::Press(engine, "TombolPengaturan"));
  ASSERT_TRUE(platform::ui::Press(engine, "JedaKontrolTombol"));
  // A choice has to reach two places: the profile, which keeps it, and the controls of the running
  // drive, which switch over without a reload.
  EXPECT_EQ(PlayerPrefs::GetString("Setir"), "Tombol");
  EXPECT_FALSE(gm()->KontrolSetir->activeSelf());
  EXPECT_TRUE(gm()->KontrolTombol->activeSelf());
  ASSERT_TRUE(platform::ui::Press(engine, "JedaGraphicBeautiful"));
  EXPECT_EQ(engine.qualityLevel(), 4);
  // One traffic set-up at a time, the old one switched off.
  ASSERT_TRUE(platform::ui::Press(engine, "JedaTrafficHigh"));
  EXPECT_EQ(PlayerPrefs::GetString("Traffic"), "High");
  EXPECT_TRUE(gm()->TrafficHight->activeSelf());
  EXPECT_FALSE(gm()->TrafficMedium->activeSelf());
  EXPECT_FALSE(gm()->TrafficLow->activeSelf());
  // Changing settings must not resume the drive by itself.
  EXPECT_TRUE(engine.paused());
}

TEST_F(Pause, BackToMenuAsksFirstThenReturnsToTheMenuWithTheProfileIntact) {
  // A marker value: together with the balance it would show if returning to the menu cleared or
  // reset the profile.
  PlayerPrefs::SetInt("Car2", 3);
  const int money = PlayerPrefs::GetInt("Currency");
  Tap(SDLK_ESCAPE);
  ASSERT_TRUE(platform::ui::Press(engine, "TombolKeMenu"));
  Frame();
  EXPECT_TRUE(Shown("Konfirmasi"));
  // The cancelling button has the focus first, so a hasty Return keeps the drive.
  EXPECT_EQ(Focused(), "KonfirmasiBatal");
  // Cancel keeps the drive, still paused.
  Tap(SDLK_RETURN);
  EXPECT_FALSE(Shown("Konfirmasi"));
  EXPECT_TRUE(Shown("PanelPause"));
  EXPECT_TRUE(engine.paused());
  // Two seconds of frames give a scene change started by mistake the time to show itself before
  // Play is checked.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NE(engine.scenes().GetSceneByName("Play"), nullptr);

  ASSERT_TRUE(platform::ui::Press(engine, "TombolKeMenu"));
  Frame();
  Tap(SDLK_RIGHT);
  EXPECT_EQ(Focused(), "KonfirmasiYa");
  Tap(SDLK_RETURN);
  // The pause ends with the answer itself, before the menu has loaded.
  EXPECT_FALSE(engine.paused());
  ASSERT_TRUE(StepUntil([&] { return engine.scenes().GetSceneByName("Menu") != nullptr; }, 300));
  // A few more steps after Menu appears, after which Play must be gone.
  Step(3);
  EXPECT_EQ(engine.scenes().GetSceneByName("Play"), nullptr);
  EXPECT_FALSE(engine.paused());
  EXPECT_EQ(PlayerPrefs::GetInt("Car2"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), money);
  EXPECT_EQ(PlayerPrefs::GetString("Origin"), "Satu");
}

TEST_F(Pause, NoPauseWhileATileLoads) {
  // Switched on by hand, so the test gets the state of a loading tile without driving to the end
  // of one.
  gm()->CanvasLoading->SetActive(true);
  Tap(SDLK_ESCAPE);
  EXPECT_FALSE(engine.paused());
  EXPECT_FALSE(Shown("PanelPause"));
}

}  // namespace
