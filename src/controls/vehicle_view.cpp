/*
 * Links a vehicle model's view parts and animates its cabin wheel. Generate stores the references,
 * OnEnable fetches the vehicle physics and hides the mirrors, and Update then reads the steer
 * angle every frame.
 */
#include "controls/vehicle_view.hpp"

#include "controls/vehicle_rig_lookup.hpp"

namespace game {

float VehicleView::CabinWheelAngle(float degrees, float steerAngle, float maxSteerAngle) {
  // Written as a negated test so that NaN returns 0 too, and the division below never sees a zero
  // maximum.
  if (!(maxSteerAngle > 0.0f)) return 0.0f;
  // With 420 degrees and a steer of 20 out of 40 this gives -105.
  return degrees * -0.5f * (steerAngle / maxSteerAngle);
}

void VehicleView::Generate() {
  platform::GameObject& root = gameObject();
  if (platform::GameObject* wheel = FindRigPart(root, "Setir")) steeringWheel = &wheel->transform();
  // The search skips inactive objects, so a set already hidden is not found and the earlier
  // reference stays.
  if (platform::GameObject* mirrors = FindRigPart(root, "SpionSet")) Spion = mirrors;
  if (platform::GameObject* eye = FindRigPart(root, "CameraSopir")) driverView = &eye->transform();
}

void VehicleView::OnEnable() {
  m_vehicle = GetComponent<platform::VehicleController>();
  if (Spion) Spion->SetActive(false);
}

void VehicleView::Update() {
  platform::Transform* wheel = steeringWheel.get();
  const platform::VehicleController* vehicle = m_vehicle.get();
  if (!wheel || !vehicle) return;
  const platform::Vec3 euler = wheel->localEulerAngles();
  wheel->SetLocalEulerAngles(platform::Vec3(
      euler.x, euler.y, CabinWheelAngle(degreesOfRotation, vehicle->currentSteerAngle(), vehicle->maxSteerAngle())));
}

}  // namespace game
