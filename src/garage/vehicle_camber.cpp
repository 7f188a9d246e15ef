/*
 * Tilts a vehicle's wheels and lifts its body by the values stored for that vehicle. Awake finds
 * the vehicle's number and notes where the raised parts rest, then FitStored reads the values and
 * hands them to Pose. Pose can also be given other values; it stores nothing, so FitStored brings
 * the saved stance back.
 */
#include "garage/vehicle_camber.hpp"

#include <cmath>
#include <string>

#include "drive/profile_keys.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

using platform::PlayerPrefs;

namespace {

void Tilt(const platform::Ref<platform::Transform>& wheel, float degrees) {
  if (platform::Transform* node = wheel.get()) node->SetLocalRotation(platform::math::Euler(0.0f, 0.0f, degrees));
}

// A missing value counts as 0. NaN or infinity also gives 0, as it would spoil the transforms, but
// the stored value is left as it is.
float StoredFloat(const char* prefix, int carID) {
  const std::string key = ProfileKeys::OfVehicle(prefix, carID);
  const float value = PlayerPrefs::GetFloat(key, 0.0f);
  if (std::isfinite(value)) return value;
  platform::Log::Warning("The stored \"" + key + "\" is not a number; the vehicle shows 0 instead");
  return 0.0f;
}

}  // namespace

void VehicleCamber::Awake() {
  vehicleView = gameObject().GetComponent<VehicleView>();
  if (const VehicleView* view = vehicleView.get()) carID = view->carID;
  // Taken before FitStored lifts anything, or the lift would become part of the rest position. A
  // missing part still gets an entry, which keeps the two lists in step.
  for (const auto& part : RaisedWithBody) rest_.push_back(part ? part->localPosition() : platform::Vec3(0.0f));
  FitStored();
}

void VehicleCamber::FitStored() {
  CamberFL = StoredFloat("CamberFL", carID);
  CamberFR = StoredFloat("CamberFR", carID);
  CamberRL = StoredFloat("CamberRL", carID);
  CamberRR = StoredFloat("CamberRR", carID);
  AirSusValue = StoredFloat("AirSus", carID);
  Pose(CamberFL, CamberFR, CamberRL, CamberRR, AirSusValue);
}

void VehicleCamber::Pose(float fl, float fr, float rl, float rr, float airSus) {
  Tilt(WheelFL, fl);
  Tilt(WheelFR, fr);
  Tilt(WheelRL, rl);
  Tilt(WheelRR, rr);
  for (const auto& wheel : MoreRearLeft) Tilt(wheel, rl);
  for (const auto& wheel : MoreRearRight) Tilt(wheel, rr);
  // The height replaces the body's whole local position, so x and z become 0.
  if (platform::Transform* body = AirSus.get()) body->SetLocalPosition(platform::Vec3(0.0f, airSus, 0.0f));
  for (std::size_t i = 0; i < RaisedWithBody.size() && i < rest_.size(); ++i) {
    // Counted from the rest position, so repeated calls do not add up: a part resting at 0.4 with
    // a lift of 0.1 stays at 0.5.
    if (platform::Transform* part = RaisedWithBody[i].get()) part->SetLocalPosition(rest_[i] + platform::Vec3(0.0f, airSus, 0.0f));
  }
}

}  // namespace game
