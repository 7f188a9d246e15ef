#include "content/game_scenes.hpp"

#include "content/menu_scene.hpp"

namespace content {

void RegisterGameContent(platform::Engine& engine) { RegisterMenuScene(engine); }

}  // namespace content
