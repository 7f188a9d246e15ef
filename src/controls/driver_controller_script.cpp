/*
 * Awake fills an unset animator from its own object, and Update skips the write while there is
 * none; a centred axis gives 0.5.
 */
#include "controls/driver_controller_script.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"

namespace game {

float DriverControllerScript::SteerOf(float horizontal) { return (horizontal + 1.0f) * 0.5f; }

void DriverControllerScript::Awake() {
  if (!animator) animator = GetComponent<platform::Animator>();
}

void DriverControllerScript::Update() {
  if (platform::Animator* a = animator.get()) a->SetFloat("Steer", SteerOf(platform::Input::Current().GetAxis("Horizontal")));
}

}  // namespace game
