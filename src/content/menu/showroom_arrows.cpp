/*
 * Compares the menu's current index with the vehicle list each frame and touches an arrow only
 * when its state changes.
 */
#include "content/menu/showroom_arrows.hpp"

#include "garage/menu_manager.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"

namespace content {
namespace {

void Usable(platform::ui::Button* arrow, bool usable) {
  if (!arrow || arrow->interactable() == usable) return;
  arrow->SetInteractable(usable);
  if (platform::Transform* caption = arrow->transform().Find("Text")) {
    if (auto* text = caption->gameObject().GetComponent<platform::ui::Text>()) text->color.a = usable ? 1.0f : 0.35f;
  }
}

}  // namespace

void ShowroomArrows::Update() {
  const game::MenuManager* m = menu.get();
  if (!m) return;
  // An empty list gives -1, so at index 0 both arrows are off; with one vehicle they are too.
  const int last = static_cast<int>(m->vehicles.size()) - 1;
  Usable(prev.get(), m->ID > 0);
  Usable(next.get(), m->ID < last);
}

}  // namespace content
