/*
 * Registers the "Menu" scene as a builder that creates everything in one go: the menu manager, a
 * camera, the event system and a canvas with title, label and drive button. The manager comes
 * first because the label is stored in it and the button calls it.
 */
#include "content/menu_scene.hpp"

#include "content/ui_builder.hpp"
#include "garage/menu_manager.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"

namespace content {

void RegisterMenuScene(platform::Engine& engine) {
  engine.scenes().Register("Menu", platform::BuildAtOnce([](platform::SceneBuild& build) {
    platform::Engine& e = build.engine();
    platform::GameObject* controller = e.CreateGameObject("MenuManager");
    controller->SetTag("GameController");
    auto* menu = controller->AddComponent<game::MenuManager>();

    platform::GameObject* camera = e.CreateGameObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 2, 0});
    camera->transform().SetEulerAngles({-8, 0, 0});  // a little above the horizon: sky
    camera->AddComponent<platform::Camera>();

    e.CreateGameObject("EventSystem")->AddComponent<platform::ui::EventSystem>();
    platform::GameObject* canvas = e.CreateGameObject("Canvas");
    canvas->AddComponent<platform::ui::Canvas>();
    platform::GameObject* title = Control(e, "Judul", canvas, {0.5f, 0.5f}, {0, 160}, {600, 90});
    Label(e, title, "Text", "bussim", 72, kUiWhite);
    // The manager keeps this label; "0" is only the text it starts with.
    menu->Uang = LabelAt(e, "Uang", canvas, {0, 1}, {130, -40}, {240, 50}, "0", 34);
    // The button outlives this builder's locals, so it captures a reference and tests it on each
    // press.
    const platform::Ref<game::MenuManager> manager = menu;
    ButtonAt(e, "Play", canvas, {0.5f, 0.5f}, {0, -20}, {320, 80}, "Drive", [manager] {
      if (manager) manager->TombolPlay();
    });
  }));
}

}  // namespace content
