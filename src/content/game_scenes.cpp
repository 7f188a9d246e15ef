#include "content/game_scenes.hpp"

#include "content/demo/demo_scene.hpp"
#include "content/menu/menu_scene.hpp"
#include "content/play/play_scene.hpp"
#include "content/tiles/tile_scene.hpp"

namespace content {

void RegisterGameContent(platform::Engine& engine) {
  RegisterMenuScene(engine);
  RegisterPlayScene(engine);
  RegisterTileScenes(engine);
  RegisterDemoScene(engine);
}

}  // namespace content
