#pragma once

#include "garage/vehicle_camber.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/slider.hpp"

namespace game {

class MenuManager;

/// The camber panel of the customisation screen: three sliders (front and rear wheel tilt in
/// degrees, body height in units) that pose the vehicle on the stand while the panel is shown,
/// the right wheels mirroring the left, and a save button that stores them for that vehicle.
class CamberManager : public platform::Behaviour {
 public:
  platform::Ref<MenuManager> menuManager;
  platform::Ref<platform::GameObject> player;
  int carID = 0;
  platform::Ref<platform::ui::Slider> airSusSlider;
  platform::Ref<platform::ui::Slider> frontChamberSlider;
  platform::Ref<platform::ui::Slider> rearChamberSlider;
  platform::Ref<platform::Transform> AirSus;
  platform::Ref<platform::Transform> WheelFL, WheelFR, WheelRL, WheelRR;
  platform::Ref<VehicleCamber> vehicleCamber;

  /// Takes the vehicle on the stand and sets the sliders to its stored values.
  void OnEnable() override;
  /// Poses the vehicle by the sliders; a vehicle made anew since is taken again first.
  void Update() override;
  /// Stores the sliders for the vehicle: the left wheels' tilt, the right ones' mirrored, the height.
  void SaveCamber();

 private:
  void TakeStandVehicle();
};

}  // namespace game
