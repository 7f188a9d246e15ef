#pragma once

#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/image.hpp"

namespace game {

/// An image that switches between listed colours (the cabin buttons light with the lamps).
class ColorImg : public platform::Behaviour {
 public:
  bool isActive = true;
  platform::Ref<platform::ui::Image> image;
  /// The raw image it colours; this toolkit draws both kinds with `Image`.
  platform::Ref<platform::ui::Image> rawImage;
  bool updateOnEnable = false;
  bool updateIndexZero = false;
  int indexColor = 0;
  std::vector<platform::Color> colors;

  /// Gives the images `colors[index]` (when active and the index is listed) and keeps the index.
  void setColor(int index);
  /// With two colours or more: back to colour 0 from any other, else to colour 1.
  void toogleColor();

  /// Takes the image of its own object when none is set; with `updateIndexZero`, colour 0
  /// becomes the image's current colour.
  void Awake() override;
  /// With `updateOnEnable`, applies the current index again.
  void OnEnable() override;
};

}  // namespace game
