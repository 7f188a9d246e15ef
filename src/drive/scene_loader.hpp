#pragma once

#include <string>

#include "platform/engine/behaviour.hpp"

namespace game {

/// On each tile-end sensor: which tile it leads to. `before` and `sensorID` are set in the
/// tile; the names and numbers follow from the tile's own scene name at creation.
class SceneLoader : public platform::Behaviour {
 public:
  std::string currentScene;
  std::string nextScene;
  /// True: leads to tile N − 1; false: to tile N + 1.
  bool before = false;
  /// Number handed to the tile change: 1 at the tile-(N − 1) end, 2 at the tile-(N + 1) end.
  int sensorID = 0;
  int currentSceneID = 0;
  int beforeSceneID = 0;
  int nextSceneID = 0;

  void Awake() override;
};

}  // namespace game
