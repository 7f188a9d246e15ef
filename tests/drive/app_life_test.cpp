// The app's life during a drive: the window losing the focus or the app going to the background
// pauses the drive under its pause panel with its sounds held and the profile flushed; coming
// back shows the same paused drive. Low memory frees idle pooled copies and nothing else; the
// system ending the app flushes and ends the run.
#include <SDL.h>

#include <filesystem>
#include <string>

#include "content/ui_sounds.hpp"
#include "controls/game_input.hpp"
#include "drive/app_life.hpp"
#include "drive_fixture.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/prefs/profile_store.hpp"
#include "pools/recycler_manager.hpp"
#include "support/sdl_events.hpp"
#include "support/window_events.hpp"

namespace {

namespace fs = std::filesystem;
using drive_testing::DriveScene;
using platform::PlayerPrefs;

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}

SDL_Event AppEvent(SDL_EventType type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

class AppLife : public DriveScene {
 protected:
  void SetUp() override {
    DriveScene::SetUp();
    auto backend = std::make_unique<platform::NullAudioBackend>();
    platform::Audio::Use(std::move(backend));
    engine.AddSystem(&sounds_);
    platform::Input::Current().Reset();
    game::WatchAppLife(engine);
    Route("Satu", 1, "Dua", 2);
    LoadPlay();
  }
  void TearDown() override {
    engine.RemoveSystem(&sounds_);
    platform::Input::Current().Reset();
    DriveScene::TearDown();
  }

  /// Drives off, and checks the vehicle is under way.
  void DriveOff() {
    DriveScene::DriveOff();
    const platform::Vec3 from = Where();
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_NE(Where(), from) << "the vehicle should be under way";
  }
  /// A sound that loops through the drive, as an engine's does.
  platform::AudioSource* Hum() {
    auto* hum = engine.CreateGameObject("Hum")->AddComponent<platform::AudioSource>();
    hum->clip = content::ClickClip(engine);
    hum->loop = true;
    hum->Play();
    return hum;
  }
  bool Shown(const char* name) { return engine.Find(name) != nullptr; }

  platform::AudioSystem sounds_{engine};
};

struct AwayCase {
  const char* name;
  SDL_Event away;
  SDL_Event back;
};

class AppLifeAway : public AppLife, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(AppLifeAway, PausesTheDriveWithItsSoundsHeldAndComingBackShowsItStillPaused) {
  platform::AudioSource* hum = Hum();
  DriveOff();
  Frame({GetParam().away});
  EXPECT_TRUE(engine.paused());
  EXPECT_TRUE(Shown("PanelPause"));
  EXPECT_FALSE(hum->isPlaying());
  const platform::Vec3 held_at = Where();
  const double time = engine.time().time;

  // Away for a long frame, then back: the same paused drive, silent, where it was.
  testing_support::FeedWindowEvents(engine, 30.0f, std::initializer_list<SDL_Event>{});
  Step();
  Frame({GetParam().back});
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_TRUE(engine.paused());
  EXPECT_TRUE(Shown("PanelPause"));
  EXPECT_FALSE(hum->isPlaying());
  EXPECT_EQ(Where(), held_at);
  EXPECT_EQ(engine.time().time, time);

  // The gas key held when the game went away counts as let go: Resume coasts, sounds again.
  Tap(SDLK_RETURN);
  EXPECT_FALSE(engine.paused());
  EXPECT_TRUE(hum->isPlaying());
  Frame();
  EXPECT_EQ(game::GameInput::accelAmount, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Events, AppLifeAway,
    ::testing::Values(AwayCase{"FocusLost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
                      AwayCase{"Minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
                      AwayCase{"Hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
                      AwayCase{"WillEnterBackground", AppEvent(SDL_APP_WILLENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND)},
                      AwayCase{"DidEnterBackground", AppEvent(SDL_APP_DIDENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND)}),
    [](const ::testing::TestParamInfo<AwayCase>& info) { return std::string(info.param.name); });

TEST_F(AppLife, ThePausePanelOpenedByHandStaysOpenAcrossAFocusLossAndBack) {
  gm()->TombolPause();
  ASSERT_TRUE(engine.paused());
  Frame({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  Frame({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_TRUE(engine.paused());
  Tap(SDLK_RETURN);
  EXPECT_FALSE(engine.paused());
  EXPECT_FALSE(Shown("PanelPause"));
}

// On a profile file: what the drive stored is in the file itself once the app is away (the
// write journal folded in and emptied), and when the system ends the app, which also ends the run.
class AppLifeOnDisk : public AppLife {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("bus-app-life-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    AppLife::SetUp();
    PlayerPrefs::Install(platform::OpenProfileStore(folder_ / "profile.db"));
  }
  void TearDown() override {
    AppLife::TearDown();
    fs::remove_all(folder_);
  }
  std::uintmax_t JournalSize() const {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(folder_ / "profile.db-wal", error);
    return error ? 0 : size;
  }
  fs::path folder_;
};

TEST_F(AppLifeOnDisk, GoingToTheBackgroundFlushesTheProfile) {
  PlayerPrefs::SetInt("Currency", 6100);
  ASSERT_GT(JournalSize(), 0u);
  Frame({AppEvent(SDL_APP_WILLENTERBACKGROUND)});
  EXPECT_EQ(JournalSize(), 0u);
  EXPECT_FALSE(engine.quitRequested());
}

TEST_F(AppLifeOnDisk, LosingTheFocusFlushesTheProfile) {
  PlayerPrefs::SetInt("Currency", 6200);
  ASSERT_GT(JournalSize(), 0u);
  Frame({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_EQ(JournalSize(), 0u);
}

TEST_F(AppLifeOnDisk, TheSystemEndingTheAppFlushesTheProfileAndEndsTheRun) {
  PlayerPrefs::SetInt("Currency", 6300);
  ASSERT_GT(JournalSize(), 0u);
  Frame({AppEvent(SDL_APP_TERMINATING)});
  EXPECT_EQ(JournalSize(), 0u);
  EXPECT_TRUE(engine.quitRequested());
}

// Low memory: idle pooled copies go (the pool makes new ones when asked), the drive goes on.
TEST_F(AppLife, LowMemoryDestroysIdlePooledCopiesAndTheDriveGoesOn) {
  platform::Template car{"Spare Car", [](platform::Engine& e) { return e.CreateGameObject("Spare Car"); }};
  std::vector<Orvik::RecycleBin> pools;
  pools.emplace_back("Car1", 4, car, 3);
  auto* registry = engine.CreateGameObject("Pools")->AddComponent<Orvik::RecyclerManager>(std::move(pools));
  for (int i = 0; i < 5; ++i) Frame();
  ASSERT_EQ(registry->Pools[0].ObjectCount(), 3);
  platform::GameObject* in_use = registry->GetByLabel("Car1", platform::Vec3(0.0f), platform::Quat(1, 0, 0, 0));
  ASSERT_NE(in_use, nullptr);

  Frame({AppEvent(SDL_APP_LOWMEMORY)});
  EXPECT_FALSE(engine.paused());
  EXPECT_FALSE(Shown("PanelPause"));
  Frame();
  EXPECT_EQ(registry->Pools[0].IdleCount(), 0u);
  EXPECT_EQ(registry->Pools[0].ObjectCount(), 1) << "only the copy in use is left";
  EXPECT_TRUE(in_use->activeSelf());
  // Asked again, the pool makes a copy up to its limit as before.
  for (int i = 0; i < 3; ++i) EXPECT_NE(registry->GetByLabel("Car1", platform::Vec3(0.0f), platform::Quat(1, 0, 0, 0)), nullptr);
  EXPECT_EQ(registry->GetByLabel("Car1", platform::Vec3(0.0f), platform::Quat(1, 0, 0, 0)), nullptr);
}

}  // namespace
