#pragma once

#include <string>

#include "controls/strobo_lamp.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace game {

/// Watches which material is on a strobe surface: its StroboLamp animates while the material
/// is drawn by the strobe shader `shader1`, and rests otherwise.
class ControlStrobo : public platform::Behaviour {
 public:
  platform::Ref<platform::MeshRenderer> rend;
  std::string shader1 = "Strobo";
  platform::Ref<StroboLamp> sapi;

  void Start() override;
  void Update() override;
};

}  // namespace game
