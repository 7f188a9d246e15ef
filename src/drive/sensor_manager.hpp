#pragma once

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/template.hpp"
#include "platform/math/vector.hpp"

namespace game {

/// One per tile: closes the outer ends of the first and last tiles with a barrier in place of
/// their sensor.
class SensorManager : public platform::Behaviour {
 public:
  std::string currentScene;
  /// The sensor at the end towards tile N − 1.
  platform::Ref<platform::GameObject> Sensor1;
  /// The sensor at the end towards tile N + 1.
  platform::Ref<platform::GameObject> Sensor2;
  /// Template of the end barrier.
  platform::Template Blocker;
  /// The barrier created, if any.
  platform::Ref<platform::GameObject> blocker1;

  void Awake() override;

 private:
  void PlaceBlocker(const platform::Vec3& localPosition);
};

}  // namespace game
