#pragma once

#include "platform/animation/animator.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace game {

/// The driver figure's steering: feeds the input axis "Horizontal" (-1..1) into the animation
/// parameter "Steer" (0..1) of its animator every frame.
class DriverControllerScript : public platform::Behaviour {
 public:
  /// The animator driven (its own object's when not set).
  platform::Ref<platform::Animator> animator;

  /// The "Steer" value for an axis reading: (axis + 1) × 0.5.
  static float SteerOf(float horizontal);

  void Awake() override;
  void Update() override;
};

}  // namespace game
