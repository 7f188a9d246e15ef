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
  /// The backs of the city boards, read by drivers leaving the city: the next two cities
  /// towards tile N + 1 and towards tile N − 1, one a line (optional; empty past the ends).
  platform::Ref<platform::TextMesh> textNextCities;
  platform::Ref<platform::TextMesh> textBeforeCities;

  /// The display names of the next two slots from tile `n` in `step` (+1 east, −1 west), one a
  /// line, leaving out slots past 1 … 8 and names not stored.
  static std::string CitiesAhead(int n, int step);

  void Awake() override;
};

}  // namespace game
