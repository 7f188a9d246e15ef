/*
 * Recomputes the camera's pose from the player's transform on every late update, without
 * smoothing, and leaves it untouched while there is no manager or player.
 */
#include "content/chase_view.hpp"

#include "platform/engine/game_object.hpp"

namespace content {

void ChaseView::LateUpdate() {
  const game::GameManager* manager = gameManager.get();
  if (!manager || !manager->player) return;
  const platform::Transform& target = manager->player->transform();
  transform().SetPosition(target.position() - target.forward() * distance + platform::Vec3(0.0f, height, 0.0f));
  transform().LookAt(target.position() + platform::Vec3(0.0f, 2.0f, 0.0f));
}

}  // namespace content
