/*
 * Connects the game's content to the engine in one call: makers for the stock livery textures
 * first, then the menu, play, tile and demo scenes.
 */
#include "content/game_scenes.hpp"

#include "content/demo/demo_scene.hpp"
#include "content/liveries/livery_art.hpp"
#include "content/menu/menu_scene.hpp"
#include "content/play/play_scene.hpp"
#include "content/tiles/tile_scene.hpp"
#include "platform/render/resources.hpp"

namespace content {

void RegisterGameContent(platform::Engine& engine) {
  RegisterStockLiveries(platform::Resources::Of(engine));
  RegisterMenuScene(engine);
  RegisterPlayScene(engine);
  RegisterTileScenes(engine);
  RegisterDemoScene(engine);
}

}  // namespace content
