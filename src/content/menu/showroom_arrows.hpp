#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace game {
class MenuManager;
}

namespace content {

/// Greys out the showroom's browsing arrows at the ends of the vehicle list: each frame `<` is
/// usable only past the first vehicle and `>` only before the last; an unusable arrow takes no
/// press and its caption fades with it.
class ShowroomArrows : public platform::Behaviour {
 public:
  platform::Ref<game::MenuManager> menu;
  platform::Ref<platform::ui::Button> prev;
  platform::Ref<platform::ui::Button> next;

  void Update() override;
};

}  // namespace content
