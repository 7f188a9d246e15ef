#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/ui/image.hpp"

namespace game {

/// The gear selector on the control panel: the P, R, N and D buttons decide which control
/// group (Maju, Mundur, Netral) is shown, and P holds the vehicle with a handbrake input of
/// 0.8; the handbrake button latches the handbrake (input 1) and lights the parking lamp,
/// which is shown only while the handbrake is latched.
class Transmisi : public platform::Behaviour {
 public:
  /// The gears in lever order.
  enum class Gear { P, R, N, D };

  platform::Ref<platform::GameObject> player;
  platform::Ref<platform::VehicleController> vehicleController;
  platform::Ref<platform::ui::Image> IndParkir;
  bool RemStatus = false;
  bool isHandbrake = false;
  platform::Ref<platform::GameObject> warningGear;
  platform::Ref<platform::GameObject> warningBrake;
  platform::Ref<platform::GameObject> handBrake;
  platform::Ref<platform::GameObject> persenelengP;
  platform::Ref<platform::GameObject> persenelengR;
  platform::Ref<platform::GameObject> persenelengN;
  platform::Ref<platform::GameObject> persenelengD;
  platform::Ref<platform::GameObject> Maju;
  platform::Ref<platform::GameObject> Mundur;
  platform::Ref<platform::GameObject> Netral;
  /// The gear the scene starts in (its buttons and groups are authored to match).
  Gear selectedGear = Gear::D;

  /// The colour of the selected gear's button, and of the engaged handbrake and its lamp.
  static inline const platform::Color kHighlight{0.0f, 148.0f / 255.0f, 1.0f, 1.0f};
  static inline const platform::Color kEngaged{1.0f, 0.0f, 0.0f, 1.0f};
  static inline const platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
  /// The handbrake input that P holds the vehicle with, and that of the latched handbrake.
  static constexpr float kParkHold = 0.8f;
  static constexpr float kHandbrakeHold = 1.0f;

  /// Gear P: the neutral group shows and the vehicle is held (RemStatus).
  void buttonP();
  /// Gear R: the reverse group shows; hides the gear warning.
  void buttonR();
  /// Gear N: the neutral group shows.
  void buttonN();
  /// Gear D: the forward group shows; hides the gear warning.
  void buttonD();
  /// Latches or releases the handbrake.
  void tombolHandbrake();
  /// Shows the handbrake warning with a beep while the handbrake is latched; else hides it.
  void tombolWarningHandbrake();
  /// Shows the gear warning with a beep.
  void showWarningGear();

  /// Moves the lever one gear toward D (+1) or toward P (-1); nothing past either end.
  void Shift(int direction);
  /// Which way the gas pedal drives in the group shown: 1 forward (Maju), -1 reverse (Mundur), 0 none.
  float GasDirection() const;
  /// Writes the hold of P and of the latched handbrake over the handbrake input of `vehicle`
  /// when it is this selector's vehicle (the adapter calls it after its own write each step).
  void HoldVehicle(platform::VehicleController& vehicle) const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void FindPlayer();
  void SelectGear(Gear gear);
  void ShowParkingLamp();
};

}  // namespace game
