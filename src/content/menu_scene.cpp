#include "content/menu_scene.hpp"

#include "garage/menu_manager.hpp"

namespace content {

void RegisterMenuScene(platform::Engine& engine) {
  engine.scenes().Register("Menu", platform::BuildAtOnce([](platform::SceneBuild& build) {
    platform::GameObject* controller = build.engine().CreateGameObject("MenuManager");
    controller->SetTag("GameController");
    controller->AddComponent<game::MenuManager>();
  }));
}

}  // namespace content
