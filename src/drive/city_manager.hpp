#pragma once

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/render/text_mesh.hpp"

namespace game {

/// The city name boards of a tile: both read the name of the tile's own city.
class CityManager : public platform::Behaviour {
 public:
  std::string currentScene;
  int currentSceneID = 0;
  platform::Ref<platform::TextMesh> textKota1;
  platform::Ref<platform::TextMesh> textKota2;

  void Awake() override;
};

}  // namespace game
