/*
 * Puts the parsed script on a game object that outlives scene changes.
 */
#include "app/script_start.hpp"

#include "controls/input_script.hpp"
#include "platform/engine/game_object.hpp"

namespace app {

void StartInputScript(platform::Engine& engine, Options& options) {
  if (!options.script) return;
  platform::GameObject* holder = engine.CreateGameObject("InputScript");
  engine.DontDestroyOnLoad(holder);
  auto* player = holder->AddComponent<game::InputScriptPlayer>();
  player->script = *options.script;
  // A frame count given by the user wins, and a negative endSeconds sets no limit.
  if (!options.frames && options.script->endSeconds >= 0.0) {
    options.frames = static_cast<long>(game::InputScriptPlayer::FrameOf(options.script->endSeconds)) + 1;
  }
}

}  // namespace app
