#include "content/game_scenes.hpp"

#include "content/demo_scene.hpp"
#include "content/menu_scene.hpp"
#include "content/play_scene.hpp"
#include "content/tile_scene.hpp"

namespace content {

void RegisterGameContent(platform::Engine& engine) {
  RegisterMenuScene(engine);
  RegisterPlayScene(engine);
  RegisterTileScenes(engine);
  RegisterDemoScene(engine);
}

}  // namespace content
