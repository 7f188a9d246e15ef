/*
 * Each frame compares the shader of the renderer's shared material with `shader1`, counting no
 * material as off, and switches the lamp only on a change.
 */
#include "controls/control_strobo.hpp"

#include "platform/engine/game_object.hpp"

namespace game {

void ControlStrobo::Start() {
  rend = GetComponent<platform::MeshRenderer>();
  sapi = GetComponent<StroboLamp>();
}

void ControlStrobo::Update() {
  platform::MeshRenderer* renderer = rend.get();
  StroboLamp* lamp = sapi.get();
  if (!renderer || !lamp) return;
  const bool on = renderer->sharedMaterial() && renderer->sharedMaterial()->shader() == shader1;
  if (lamp->enabled() != on) lamp->SetEnabled(on);
}

}  // namespace game
