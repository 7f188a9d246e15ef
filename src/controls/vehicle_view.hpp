#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/transform.hpp"
#include "platform/kits/vehicle_controller.hpp"

namespace game {

/// What the cameras and the body kits read of a vehicle model: its number, the cabin steering
/// wheel, the driver's eye point, the mirror set and the chase distances. The references are
/// found by their rig names when the model is authored (Generate). In play the mirrors start
/// hidden and the cabin wheel turns with the steered wheels.
class VehicleView : public platform::Behaviour {
 public:
  /// The model's number: its position in the vehicle list ("CarID").
  int carID = 0;
  platform::Ref<platform::Transform> steeringWheel;
  /// Turn of the cabin wheel from full left to full right, in degrees.
  float degreesOfRotation = 420.0f;
  platform::Ref<platform::Transform> driverView;
  platform::Ref<platform::GameObject> Spion;
  /// Camera distance behind and height above the vehicle.
  float viewDistance = 10.0f;
  float viewHeight = 3.5f;
  platform::Ref<platform::VehicleController> m_vehicle;

  /// The cabin wheel's local z angle for a steer angle: degreesOfRotation × −0.5 × steer ÷ max
  /// (0 when the maximum is not positive).
  static float CabinWheelAngle(float degreesOfRotation, float steerAngle, float maxSteerAngle);

  /// Fills the wheel, eye point and mirror set from the model's parts by their rig names.
  void Generate();

  /// Takes the vehicle physics of its object and hides the mirrors.
  void OnEnable() override;
  /// Turns the cabin wheel by the current steer angle.
  void Update() override;
};

}  // namespace game
