#include "controls/button_key.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/modal.hpp"

namespace game {

void ButtonKey::Update() {
  const platform::Input& input = platform::Input::Current();
  if (!input.GetButtonDown(binding)) return;
  // Under a modal (the warning over the arrival panel) the key is the modal's alone.
  if (!platform::ui::Modal::Lets(gameObject())) return;
  auto* button = gameObject().GetComponent<platform::ui::Button>();
  if (button && button->IsInteractable() && platform::ui::Modal::TakeKeys(input.frame())) button->Click();
}

}  // namespace game
