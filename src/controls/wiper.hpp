#pragma once

#include "platform/animation/animator.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace game {

/// A stand-alone wiper switch: starts and stops the animation players of two wiper arms and
/// shows or hides the object whose activation plays their sound.
class wiper : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> Wiper1;
  platform::Ref<platform::GameObject> Wiper2;
  platform::Ref<platform::GameObject> Suara;
  platform::Ref<platform::Animator> sapi1;
  platform::Ref<platform::Animator> sapi2;
  bool isWiper = false;

  /// Takes the animation players of the two arms.
  void Awake() override;
  /// Wipers on or off.
  void TombolWiper();
};

}  // namespace game
