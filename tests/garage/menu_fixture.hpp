#pragma once

// The real "Menu" scene on a memory profile, stepped headless.

#include <gtest/gtest.h>

#include <string>

#include "content/game_scenes.hpp"
#include "drive/developer_mode.hpp"
#include "drive/keuangan.hpp"
#include "garage/map_manager.hpp"
#include "garage/menu_manager.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui.hpp"
#include "support/window_fed_engine.hpp"

namespace garage_testing {

/// A headless engine with the game's scenes registered, a fresh memory profile and a sound
/// output that records the clicks.
class MenuScene : public testing_support::WindowFedEngine {
 protected:
  void SetUp() override {
    platform::PlayerPrefs::InstallMemoryStore();
    game::Keuangan::currency = 0;
    game::DeveloperMode::enabled = false;
    platform::Input::Current().Reset();
    platform::Input::Current().BeginFrame();
    auto backend = std::make_unique<platform::NullAudioBackend>();
    audio_ = backend.get();
    platform::Audio::Use(std::move(backend));
    content::RegisterGameContent(engine);
  }
  void TearDown() override {
    game::DeveloperMode::enabled = false;
    platform::Input::Current().Reset();
    platform::PlayerPrefs::InstallMemoryStore();
  }

  /// Loads "Menu" and runs `frames` frames (the scene wakes on the first, starts on the second);
  /// a load still queued behind another one gets the frames it needs first.
  void OpenMenu(int frames = 3) {
    engine.scenes().LoadAsync("Menu");
    for (int i = 0; i < 600 && !Loaded("Menu"); ++i) Step();
    Step(frames - 1);
  }

  game::MenuManager& menu() {
    auto* found = engine.FindObjectOfType<game::MenuManager>();
    EXPECT_NE(found, nullptr);
    return *found;
  }
  game::MapManager& map() {
    auto* found = engine.FindObjectOfType<game::MapManager>(true);
    EXPECT_NE(found, nullptr);
    return *found;
  }

  /// The text of a label object by name ("" when missing).
  std::string TextOf(const char* name) {
    platform::GameObject* object = engine.Find(name);
    if (!object) return "";
    auto* text = object->GetComponentInChildren<platform::ui::Text>();
    return text ? text->text : "";
  }
  bool Shown(const char* name) { return engine.Find(name) != nullptr; }
  bool Press(const char* name) { return platform::ui::Press(engine, name); }
  bool Loaded(const char* scene) { return engine.scenes().GetSceneByName(scene) != nullptr; }

  /// Clicks played so far.
  int Clicks() const {
    int n = 0;
    for (const platform::AudioRecord& r : audio_->records()) n += r.kind == platform::AudioRecord::Kind::kOneShot && r.clip == "Click";
    return n;
  }

  platform::NullAudioBackend* audio_ = nullptr;
};

}  // namespace garage_testing
