#include "controls/button_key.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"

namespace game {

void ButtonKey::Update() {
  if (!platform::Input::Current().GetButtonDown(binding)) return;
  if (auto* button = gameObject().GetComponent<platform::ui::Button>(); button && button->IsInteractable()) button->Click();
}

}  // namespace game
