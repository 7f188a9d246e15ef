#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace game {

/// The wipers of a vehicle model: the assembly, the two arms and the object whose activation
/// plays the wiper sound, found by their rig names when the model is authored (Generate). The
/// sound is off when the vehicle is created.
class VehicleWiper : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> Wiper;
  platform::Ref<platform::GameObject> WiperKiri;
  platform::Ref<platform::GameObject> WiperKanan;
  platform::Ref<platform::GameObject> SuaraWiper;

  /// Fills the fields by the rig names and puts the assembly at the front end of the vehicle's
  /// box collider (authoring step).
  void Generate();

  /// Switches the wiper sound off.
  void Awake() override;
};

}  // namespace game
