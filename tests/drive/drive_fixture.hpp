#pragma once

#include <functional>
#include <string>

#include "content/game_scenes.hpp"
#include "content/play/play_scene.hpp"
#include "controls/game_input.hpp"
#include "drive/game_manager.hpp"
#include "drive/spawn_manager.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "support/window_fed_engine.hpp"

namespace drive_testing {

using platform::GameObject;
using platform::PlayerPrefs;

/// The game's real scenes on a headless engine, with a memory profile that already holds a
/// balance (so the first money reload does not clear the route the test stored).
class DriveScene : public testing_support::WindowFedEngine {
 protected:
  void SetUp() override {
    PlayerPrefs::InstallMemoryStore();
    PlayerPrefs::SetInt("Currency", 5000);
    for (int n = 1; n <= 8; ++n) PlayerPrefs::SetString("Kota" + std::to_string(n), "City" + std::to_string(n));
    game::GameInput::ZeroAll();
    content::RegisterGameContent(engine);
  }
  void TearDown() override {
    game::GameInput::ZeroAll();
    PlayerPrefs::InstallMemoryStore();
  }

  /// Stores a route as the route map does.
  static void Route(const std::string& origin, int originID, const std::string& destination, int destinationID) {
    PlayerPrefs::SetString("Origin", origin);
    PlayerPrefs::SetInt("OriginID", originID);
    PlayerPrefs::SetString("Destination", destination);
    PlayerPrefs::SetInt("DestinationID", destinationID);
  }

  /// Steps frames until `done` holds (at most `limit` frames); returns whether it did.
  bool StepUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  /// Loads "Play" (or another scene name) and steps until its first tile is in and the screen open.
  void LoadPlay(const std::string& scene = "Play") {
    engine.scenes().LoadAsync(scene);
    ASSERT_TRUE(StepUntil([&] { return gm() && gm()->CanvasLoading && !gm()->CanvasLoading->activeSelf(); }));
  }

  /// The drive controller of a "Play" scene still being built (lookups see only loaded scenes).
  static game::GameManager* ManagerIn(platform::SceneBuild& build) {
    for (GameObject* root : build.scene().rootObjects()) {
      if (auto* manager = root->GetComponent<game::GameManager>()) return manager;
    }
    return nullptr;
  }

  /// Registers "PlayWithAds": the drive scene with an ad service.
  void RegisterPlayWithAds(std::shared_ptr<game::AdService> ads) {
    engine.scenes().Register("PlayWithAds", platform::BuildAtOnce([ads](platform::SceneBuild& build) {
                               content::BuildPlayScene(build.engine());
                               ManagerIn(build)->ads = ads;
                             }));
  }

  game::GameManager* gm() const {
    GameObject* controller = engine.FindWithTag("GameController");
    return controller ? controller->GetComponent<game::GameManager>() : nullptr;
  }

  bool TileLoaded(const std::string& name) const {
    const platform::Scene* scene = const_cast<platform::Engine&>(engine).scenes().GetSceneByName(name);
    return scene && scene->isLoaded();
  }

  float FadeAlpha() const { return gm()->screenFade->color.a; }

  /// Where the player's vehicle is.
  platform::Vec3 Where() const { return gm()->player->transform().position(); }
  /// Drives off in D with the gas key held (and left held) until the vehicle is under way. (How
  /// many frames that takes depends on how many frames the first tile took to build.)
  void DriveOff() {
    Tap(SDLK_4);
    Frame({testing_support::KeyEvent(SDLK_w, true)});
    const auto* vehicle = gm()->player->GetComponent<platform::VehicleController>();
    for (int i = 0; i < 300 && vehicle->forwardSpeed() < 1.0f; ++i) Frame();
  }
};

}  // namespace drive_testing
