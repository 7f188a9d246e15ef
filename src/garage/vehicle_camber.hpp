#pragma once

#include <vector>

#include "platform/math/vector.hpp"

#include "controls/vehicle_view.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/transform.hpp"

namespace game {

/// The tilt of a vehicle's wheels and the height of its body, as stored for the vehicle: read
/// and put on when the vehicle is made. The wheel nodes turn about their local z axis (degrees);
/// the body node `AirSus` stands `AirSusValue` units above its rest.
class VehicleCamber : public platform::Behaviour {
 public:
  platform::Ref<VehicleView> vehicleView;
  int carID = 0;
  platform::Ref<platform::Transform> AirSus;
  platform::Ref<platform::Transform> WheelFL, WheelFR, WheelRL, WheelRR;
  /// The wheels of further rear axles (a coach's tag axle), tilted as the rear pair.
  std::vector<platform::Ref<platform::Transform>> MoreRearLeft, MoreRearRight;
  float CamberFL = 0.0f, CamberFR = 0.0f, CamberRL = 0.0f, CamberRR = 0.0f;
  float AirSusValue = 0.0f;
  /// The other parts of the body beside the `AirSus` node (lamps, doors, mirrors, cabin), raised
  /// with it from where they stood when the vehicle was made.
  std::vector<platform::Ref<platform::Transform>> RaisedWithBody;

  /// Reads the stored values of the vehicle and puts them on.
  void Awake() override;
  /// Reads the stored camber and height of vehicle `carID` into the fields and puts them on.
  void FitStored();
  /// Tilts the wheels by those angles (degrees) and raises the body by `airSus` units.
  void Pose(float fl, float fr, float rl, float rr, float airSus);

 private:
  std::vector<platform::Vec3> rest_;
};

}  // namespace game
