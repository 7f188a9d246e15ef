#include "ambient/cloud_script.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace game {

void CloudScript::Update() {
  if (!target) target = engine().FindWithTag("Player");
  if (target) transform().SetPosition(target->transform().position());
}

}  // namespace game
