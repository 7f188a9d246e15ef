#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace game {

/// Switches a tile's content groups on when the tile loads (they are inactive as authored).
class ContentManager : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> Pembatas;
  platform::Ref<platform::GameObject> Cinematic;
  platform::Ref<platform::GameObject> Traffic;
  platform::Ref<platform::GameObject> GPS;

  void Awake() override;
};

}  // namespace game
