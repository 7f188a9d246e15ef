#pragma once

#include <functional>

#include "platform/engine/engine.hpp"

namespace platform::ui {
class Image;
}

namespace content {

/// What the demo panel reports back to the scene.
struct DemoUiHooks {
  /// The button "TombolDemo" was clicked.
  std::function<void()> onClick;
  /// The slider "SliderDemo" moved (0..1).
  std::function<void(float)> onSlider;
};

/// Builds the demo's canvas: a panel with a title, a button, a slider and a loading bar, and a
/// minimap view of the image "Demo/Minimap". Returns the loading bar's fill image.
platform::ui::Image* BuildDemoUi(platform::Engine& engine, const DemoUiHooks& hooks);

}  // namespace content
