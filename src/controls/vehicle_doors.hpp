#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/transform.hpp"

namespace game {

/// The door hinges of a vehicle model, found by their rig names when the model is authored
/// (Generate): left, the two leaves of a double door (set by hand), right, top (engine cover)
/// and bottom (luggage) flap. A model without a door points it at the "Dummy" placeholder.
class VehicleDoors : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> PintuKiri;
  platform::Ref<platform::Transform> PintuDouble1;
  platform::Ref<platform::Transform> PintuDouble2;
  platform::Ref<platform::Transform> PintuKanan;
  platform::Ref<platform::Transform> PintuAtas;
  platform::Ref<platform::Transform> PintuBawah;

  /// Fills the hinge fields from the model's parts by their rig names (authoring step).
  void Generate();
};

}  // namespace game
