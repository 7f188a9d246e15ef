#pragma once

#include <memory>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/render/material.hpp"

namespace platform::ui {
class Image;
}

namespace content {

/// Keeps the demo moving: turns the box, steps the sign's emission sheet and runs the loading bar.
class DemoMotion : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> box;
  std::shared_ptr<platform::Material> sign;
  platform::Ref<platform::ui::Image> loadingBar;

  void Update() override;
};

}  // namespace content
