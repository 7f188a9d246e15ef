/*
 * Checks loading, unloading and replacing scenes that are built by registered coroutines. The
 * fixture registers "Tile", which takes four frames, and "Menu", which is built in one go, and
 * both put Recorders on their objects so the journal shows when hooks run. Requests return an
 * operation at once, and the work is done as Step runs frames, one request after another. Tests
 * therefore count frames and then look at the operation, the scene list and the journal.
 */
#include <gtest/gtest.h>

#include "platform/log/log.hpp"
#include "recorder.hpp"

namespace engine_test {
namespace {

using platform::GameObject;
using platform::LoadSceneMode;
using platform::NextFrame;
using platform::Ref;
using platform::Routine;
using platform::SceneBuild;

class Scenes : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    // "Tile" is built in four chunks, one per frame, with progress.
    engine.scenes().Register("Tile", [this](SceneBuild& build) -> Routine {
      for (int chunk = 0; chunk < 4; ++chunk) {
        GameObject* piece = engine.CreateGameObject("Piece " + std::to_string(chunk));
        piece->SetTag("Sensor");
        piece->AddComponent<Recorder>(journal, "Piece" + std::to_string(chunk));
        build.SetProgress((chunk + 1) / 4.0f);
        // No wait after the last chunk, so the load completes in the frame that builds it: four
        // frames in all, not five.
        if (chunk < 3) co_await NextFrame{};
      }
    });
    engine.scenes().Register("Menu", platform::BuildAtOnce([this](SceneBuild&) {
      engine.CreateGameObject("MenuController")->AddComponent<Recorder>(journal, "Menu");
    }));
  }
};

// Samples the operation after each frame. Until it is done, the pieces exist but have run no hook
// and can't be found by tag.
TEST_F(Scenes, AChunkedLoadReportsProgressAndWakesItsObjectsOnlyWhenComplete) {
  auto operation = engine.scenes().LoadAsync("Tile", LoadSceneMode::Additive);
  std::vector<float> progress;
  while (!operation->isDone()) {
    Step();
    progress.push_back(operation->progress());
    EXPECT_TRUE(journal.empty() || operation->isDone()) << "nobody wakes before the scene is complete";
    EXPECT_EQ(engine.FindWithTag("Sensor") != nullptr, operation->isDone()) << "a loading scene is not searched";
    // Stops the test if the load never completes, as the loop would otherwise run forever.
    ASSERT_LT(progress.size(), 10u);
  }
  EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(journal.front(), "Piece0.Awake");
  EXPECT_EQ(journal.size(), 8u);  // Awake and OnEnable of four pieces
  Step();
  // Start comes a frame after Awake and OnEnable, so it is the ninth entry, at index 8.
  EXPECT_EQ(journal[8], "Piece0.Start");
  EXPECT_EQ(engine.FindGameObjectsWithTag("Sensor").size(), 4u);
  EXPECT_NE(engine.scenes().GetSceneByName("Tile"), nullptr);
}

// No mode is given, so this is the replacing kind of load.
TEST_F(Scenes, ASingleLoadReplacesEverySceneButThePersistentOne) {
  GameObject* kept = engine.CreateGameObject("Music");
  engine.DontDestroyOnLoad(kept);
  // A Ref turns false once its object is destroyed, so it can be tested after the load, where a
  // plain pointer would dangle.
  Ref<GameObject> dropped = engine.CreateGameObject("Dropped");
  engine.scenes().LoadAsync("Menu");
  Step();
  EXPECT_FALSE(dropped);
  EXPECT_NE(engine.Find("Music"), nullptr);
  // The kept object's persistent scene is not counted among the loaded ones.
  ASSERT_EQ(engine.scenes().loadedScenes().size(), 1u);
  EXPECT_EQ(engine.scenes().activeScene()->name(), "Menu");
  EXPECT_EQ(engine.CreateGameObject("New")->scene()->name(), "Menu") << "new objects go to the active scene";
}

TEST_F(Scenes, AnAdditiveSceneUnloadsOnItsOwnWithTheHooksOfItsObjects) {
  engine.scenes().LoadAsync("Menu");
  Step();
  auto load = engine.scenes().LoadAsync("Tile", LoadSceneMode::Additive);
  Step(5);
  ASSERT_TRUE(load->isDone());
  // Drops the entries from loading, so the count below covers the unload alone.
  journal.clear();
  auto unload = engine.scenes().UnloadAsync("Tile");
  EXPECT_FALSE(unload->isDone());
  Step();
  EXPECT_TRUE(unload->isDone());
  EXPECT_EQ(engine.scenes().GetSceneByName("Tile"), nullptr);
  // Exactly one: the hook must neither be skipped nor run twice.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Piece2.OnDestroy"), 1);
  EXPECT_NE(engine.Find("MenuController"), nullptr);
}

// Menu alone would need a single frame, but it waits behind Tile. After four frames Tile is done
// and Menu is not.
TEST_F(Scenes, LoadsAreCarriedOutInTheOrderAsked) {
  auto tile = engine.scenes().LoadAsync("Tile", LoadSceneMode::Additive);
  auto menu = engine.scenes().LoadAsync("Menu", LoadSceneMode::Additive);
  Step(4);
  EXPECT_TRUE(tile->isDone());
  EXPECT_FALSE(menu->isDone());
  Step(2);
  EXPECT_TRUE(menu->isDone());
}

TEST_F(Scenes, UnknownScenesFailAtOnceWithAnError) {
  platform::LogCapture log;
  auto load = engine.scenes().LoadAsync("Nowhere");
  // A failed operation also counts as done, so code that loops on isDone() ends.
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(load->failed());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
  auto unload = engine.scenes().UnloadAsync("Nowhere");
  EXPECT_TRUE(unload->failed());
}

TEST_F(Scenes, LoadedListenersRunAfterEachLoad) {
  std::vector<std::string> loaded;
  engine.scenes().AddLoadedListener([&](platform::Scene& scene) { loaded.push_back(scene.name()); });
  engine.scenes().LoadAsync("Menu");
  engine.scenes().LoadAsync("Tile", LoadSceneMode::Additive);
  // One frame for Menu and four for Tile make five; the rest is slack.
  Step(8);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Menu", "Tile"}));
}

// A replay holds a load that would finish sooner to its recorded frame, and hurries one that would
// finish later so that it runs through in that frame.
TEST_F(Scenes, ForcedCompletionsPutEachLoadOnItsRecordedFrame) {
  constexpr std::int64_t kUnforced = 4;  // four chunks, one a frame
  for (const std::int64_t recorded : {std::int64_t{1}, std::int64_t{2}, kUnforced, std::int64_t{7}}) {
    // A new engine for each case, so the frame count starts over and no earlier forced completion
    // remains.
    platform::Engine fresh;
    fresh.scenes().Register("Pieces", [](SceneBuild& build) -> Routine {
      for (int chunk = 0; chunk < 4; ++chunk) {
        // Asked again before each chunk, so hurrying can begin midway. For frame 2 the build waits
        // once after its first chunk, then runs the other three in frame 2. For frame 7 it is
        // finished by frame 4 and its completion is held back.
        if (chunk > 0 && !build.hurried()) co_await NextFrame{};
      }
    });
    std::vector<std::int64_t> finished;
    fresh.scenes().AddLoadedListener([&](platform::Scene&) { finished.push_back(fresh.time().frameCount); });
    fresh.scenes().ForceCompletions({{recorded, "Pieces"}});
    fresh.scenes().LoadAsync("Pieces");
    for (int frame = 0; frame < 10; ++frame) fresh.Frame(1.0f / 60.0f);
    EXPECT_EQ(finished, (std::vector<std::int64_t>{recorded})) << "recorded on frame " << recorded;
  }
}

TEST_F(Scenes, ARoutineCanWaitForALoad) {
  auto* owner = engine.CreateGameObject("Loader")->AddComponent<platform::Behaviour>();
  // The load replaces the current scene. Without this the owner would be destroyed with it, and
  // its routine would stop before it could set the flag.
  engine.DontDestroyOnLoad(&owner->gameObject());
  bool loaded = false;
  // A coroutine lambda keeps its captures in the lambda object, not in the coroutine frame. It
  // therefore has a name and outlives the routine; calling a temporary would leave the captures
  // dangling after the first wait.
  auto load = [&]() -> Routine {
    co_await platform::WaitFor(engine.scenes().LoadAsync("Menu"));
    loaded = true;
  };
  owner->StartRoutine(load());
  Step();
  EXPECT_FALSE(loaded) << "the load completes at the end of the frame";
  Step();
  EXPECT_TRUE(loaded);
}

}  // namespace
}  // namespace engine_test
