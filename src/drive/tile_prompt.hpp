#pragma once

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/text.hpp"

namespace game {

class GameManager;

/// The line under the next-tile prompt's question: where the player is on the route and which
/// city comes next, such as "Tile 1 of 2 — next: Karangsari". It follows the drive controller's
/// pending tile change while the prompt is shown.
class TilePrompt : public platform::Behaviour {
 public:
  platform::Ref<GameManager> gameManager;
  platform::Ref<platform::ui::Text> line;

  /// The line for a route from city `origin` to `destination` (slot numbers), standing in tile
  /// `current` with tile `next` ahead: the tile's place among the route's tiles, or "Off the
  /// route" outside them, then the display name of the next tile's city ("Kota" + next).
  static std::string Line(int origin, int destination, int current, int next);

  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();
};

}  // namespace game
