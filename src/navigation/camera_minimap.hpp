#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/math/vector.hpp"

namespace platform {
class GameObject;
}

namespace game {

/// The map view's camera: hovers above the player's vehicle and turns with its heading.
class CameraMinimap : public platform::Behaviour {
 public:
  /// The player's vehicle (tagged "Player").
  platform::Ref<platform::GameObject> target;
  /// Where the camera sits from the target, along the world's axes.
  platform::Vec3 offset{5.0f, 30.0f, 0.0f};
  /// How far the camera looks down, in degrees.
  float pitch = 55.0f;

  /// The camera's place and orientation over a target at `position` heading `yaw` degrees.
  void Follow(const platform::Vec3& position, float yaw);

  void Start() override;
  void Update() override;
};

/// Turns its object half round about its own vertical axis when it starts.
class Arrow : public platform::Behaviour {
 public:
  void Start() override;
};

}  // namespace game
