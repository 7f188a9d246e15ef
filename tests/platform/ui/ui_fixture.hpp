#pragma once

// A canvas at the 1280×720 reference size with an event system, and helpers to add controls.

#include <string>

#include "support/headless_engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen.hpp"

namespace ui_testing {

class UiFixture : public testing_support::HeadlessEngine {
 protected:
  UiFixture() {
    platform::ui::Screen::SetSize({1280.0f, 720.0f});
    auto* root = engine.CreateGameObject("Canvas");
    canvas = root->AddComponent<platform::ui::Canvas>();
    events = engine.CreateGameObject("EventSystem")->AddComponent<platform::ui::EventSystem>();
  }
  ~UiFixture() override { platform::ui::Screen::SetSize({1280.0f, 720.0f}); }

  /// A control with an image: fixed size, its centre at `center` (canvas units from the bottom-left of its parent).
  platform::GameObject* AddControl(const std::string& name, platform::Vec2 center, platform::Vec2 size,
                                   platform::GameObject* parent = nullptr) {
    auto* object = engine.CreateGameObject(name, &(parent ? parent : &canvas->gameObject())->transform());
    object->AddComponent<platform::ui::RectTransform>()->Place({0.0f, 0.0f}, center, size);
    object->AddComponent<platform::ui::Image>();
    return object;
  }

  platform::ui::Canvas* canvas = nullptr;
  platform::ui::EventSystem* events = nullptr;
};

}  // namespace ui_testing
