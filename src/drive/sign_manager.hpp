#pragma once

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/render/text_mesh.hpp"

namespace game {

/// Road signs of a tile: its own city and the neighbouring ones, from the profile's city names.
class SignManager : public platform::Behaviour {
 public:
  std::string currentScene;
  int beforeSceneID = 0;
  int currentSceneID = 0;
  int nextSceneID = 0;
  platform::Ref<platform::TextMesh> textCurrent;
  platform::Ref<platform::TextMesh> textNext;
  platform::Ref<platform::TextMesh> textBefore;

  void Awake() override;
};

}  // namespace game
