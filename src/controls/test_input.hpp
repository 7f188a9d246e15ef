#pragma once

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/ui/text.hpp"

namespace game {

/// A readout of the four inputs the player's vehicle has now (steer, throttle, brake,
/// handbrake), written every frame as plain decimal numbers. The drive scene shows it only
/// for developers (bussim --dev).
class TestInput : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> player;
  platform::Ref<platform::VehicleController> vehicleController;
  platform::Ref<platform::ui::Text> Setir;
  platform::Ref<platform::ui::Text> Gas;
  platform::Ref<platform::ui::Text> rem;
  platform::Ref<platform::ui::Text> Handrem;

  /// A value as a plain decimal number, as short as it can be read back ("0.02", "-1", "0").
  static std::string Plain(float value);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void FindPlayer();
};

}  // namespace game
