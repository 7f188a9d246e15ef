#include "controls/desktop_driving.hpp"

#include <algorithm>
#include <cmath>

#include "controls/control_mode.hpp"
#include "controls/game_input.hpp"
#include "controls/pedal_button.hpp"
#include "controls/setir.hpp"
#include "controls/transmisi.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/ui/button.hpp"

namespace game {
namespace {

// The strongest reading of a named axis's pads, past its dead zone, made safe for a trigger or a stick.
float PadReading(const platform::Input& input, const char* name, bool trigger) {
  const float value = input.GetAxisPads(name);
  return trigger ? DesktopDriving::PedalValue(value) : DesktopDriving::StickValue(value);
}

}  // namespace

float DesktopDriving::PedalValue(float raw) { return std::isnan(raw) ? 0.0f : std::clamp(raw, 0.0f, 1.0f); }

float DesktopDriving::StickValue(float raw) { return std::isnan(raw) ? 0.0f : std::clamp(raw, -1.0f, 1.0f); }

float DesktopDriving::BeyondDeadZone(float value, float deadZone) {
  const float zone = std::clamp(std::isnan(deadZone) ? 0.0f : deadZone, 0.0f, 0.99f);
  const float magnitude = std::abs(value);
  if (!(magnitude > zone)) return 0.0f;
  return std::copysign(std::min(1.0f, (magnitude - zone) / (1.0f - zone)), value);
}

// Zeroings of an earlier drive are none of this one's business.
void DesktopDriving::Awake() { zeroings_seen_ = GameInput::zeroings; }

void DesktopDriving::Update() {
  const platform::Input& input = platform::Input::Current();
  if (GameInput::zeroings != zeroings_seen_) LetGoAfterZeroing();
  Handbrake(input);
  Gears(input);
  Throttle(input);
  Brake(input);
  Steering(input);
}

// After the frame's other work (the autopilot's among it): what is held is the driver's.
void DesktopDriving::LateUpdate() {
  if (GameInput::zeroings != zeroings_seen_) {
    LetGoAfterZeroing();
    return;
  }
  if (accel_written_ != 0.0f) GameInput::VehicleAccel(accel_written_);
  if (brake_ != 0.0f) GameInput::VehicleBrake(brake_);
  if (steer_ != 0.0f) GameInput::VehicleSteer(steer_);
  if (handbrake_ != 0.0f) GameInput::VehicleHandbrake(handbrake_);
}

// The amounts are 0 now: remember that, and let go of whatever is held.
void DesktopDriving::LetGoAfterZeroing() {
  zeroings_seen_ = GameInput::zeroings;
  for (Held* held : {&throttle_held_, &brake_held_, &steer_held_, &handbrake_held_}) held->spent = true;
  accel_written_ = brake_ = steer_ = handbrake_ = 0.0f;
  ramp_.Reset();
  if (turning_wheel_) {
    if (Setir* widget = wheel.get()) widget->LetGo();
    turning_wheel_ = false;
  }
}

// The gas works like the pedal of the group shown: forward in D, backward in R, and in P or N
// it only warns. Pressing it with the handbrake latched warns as well.
void DesktopDriving::Throttle(const platform::Input& input) {
  const float asked = throttle_held_.Read(
      std::max({input.GetAxisKeys("Throttle") > 0.0f ? 1.0f : 0.0f, PadReading(input, "Throttle", true),
                PedalValue(scripted.gas)}));
  const bool pressed = throttle_ == 0.0f && asked > 0.0f;
  throttle_ = asked;
  for (const auto& pedal : gasPedals) {
    if (PedalButton* p = pedal.get()) p->ShowWorked(asked > 0.0f);
  }
  Transmisi* gears = transmisi.get();
  const float direction = gears ? gears->GasDirection() : 1.0f;
  if (pressed && gears) {
    if (direction == 0.0f) gears->showWarningGear();
    else gears->tombolWarningHandbrake();
  }
  const float accel = direction * asked;
  if (accel != accel_written_) {
    GameInput::VehicleAccel(accel);
    accel_written_ = accel;
  }
}

void DesktopDriving::Brake(const platform::Input& input) {
  const float asked =
      brake_held_.Read(std::max({input.GetAxisKeys("Brake") > 0.0f ? 1.0f : 0.0f, PadReading(input, "Brake", true),
                                PedalValue(scripted.brake)}));
  if (PedalButton* pedal = brakePedal.get()) pedal->ShowWorked(asked > 0.0f);
  if (asked == brake_) return;
  brake_ = asked;
  GameInput::VehicleBrake(asked);
}

// The keys first, then the d-pad, then the stick or the script, whichever is farther from rest.
void DesktopDriving::Steering(const platform::Input& input) {
  const float keys = input.GetAxisKeys("Steer");
  const float pad = (input.GetButton("SteerRight") ? 1.0f : 0.0f) - (input.GetButton("SteerLeft") ? 1.0f : 0.0f);
  const float stick = PadReading(input, "Steer", false);
  const float script = StickValue(scripted.steer);
  const float asked = steer_held_.Read(keys != 0.0f  ? keys
                                       : pad != 0.0f ? pad
                                                     : (std::abs(script) > std::abs(stick) ? script : stick));
  for (const auto& control : steerLeft) {
    if (PedalButton* p = control.get()) p->ShowWorked(asked < 0.0f);
  }
  for (const auto& control : steerRight) {
    if (PedalButton* p = control.get()) p->ShowWorked(asked > 0.0f);
  }
  const float steer = ramp_.Step(asked, engine().time().deltaTime, VehicleSpeed());
  if (steer != steer_) {
    steer_ = steer;
    GameInput::VehicleSteer(steer);
  }
  Setir* widget = wheel.get();
  if (!widget) return;
  const bool on_wheel = (asked != 0.0f || steer != 0.0f) && StoredControlMode() == ControlMode::Setir;
  if (on_wheel) {
    widget->HoldAt(steer);
    turning_wheel_ = true;
  } else if (turning_wheel_) {
    widget->HoldAt(0.0f);  // the ramp brought it to the centre
    widget->LetGo();
    turning_wheel_ = false;
  }
}

// The player's forward speed, m/s; 0 without a player vehicle.
float DesktopDriving::VehicleSpeed() {
  if (!vehicle_) {
    if (platform::GameObject* player = engine().FindWithTag("Player")) vehicle_ = player->GetComponent<platform::VehicleController>();
  }
  const platform::VehicleController* vehicle = vehicle_.get();
  return vehicle ? vehicle->forwardSpeed() : 0.0f;
}

// The handbrake pulls while its key is held; the parking-brake key latches it like a tap on
// the handbrake button, which shows pressed for either.
void DesktopDriving::Handbrake(const platform::Input& input) {
  const float asked = handbrake_held_.Read(input.GetButton("Handbrake") || scripted.handbrake ? 1.0f : 0.0f);
  if (asked != handbrake_) {
    handbrake_ = asked;
    GameInput::VehicleHandbrake(asked);
  }
  if (PedalButton* pedal = handbrakePedal.get()) pedal->ShowWorked(asked > 0.0f || input.GetButton("ParkingBrake"));
  Transmisi* gears = transmisi.get();
  if (gears && input.GetButtonDown("ParkingBrake")) gears->tombolHandbrake();
}

void DesktopDriving::Gears(const platform::Input& input) {
  Transmisi* gears = transmisi.get();
  if (!gears) return;
  if (input.GetButtonDown("GearP")) gears->buttonP();
  if (input.GetButtonDown("GearR")) gears->buttonR();
  if (input.GetButtonDown("GearN")) gears->buttonN();
  if (input.GetButtonDown("GearD")) gears->buttonD();
  if (input.GetButtonDown("GearUp")) gears->Shift(1);
  if (input.GetButtonDown("GearDown")) gears->Shift(-1);
  // The button of a gear key held shows pressed; the lever keys press the gear they moved to.
  const std::pair<const char*, platform::GameObject*> keys[] = {
      {"GearP", gears->persenelengP.get()}, {"GearR", gears->persenelengR.get()}, {"GearN", gears->persenelengN.get()},
      {"GearD", gears->persenelengD.get()}};
  platform::GameObject* worked = nullptr;
  for (const auto& [binding, button] : keys) {
    if (input.GetButton(binding)) worked = button;
  }
  if (!worked && (input.GetButton("GearUp") || input.GetButton("GearDown"))) {
    worked = keys[static_cast<int>(gears->selectedGear)].second;
  }
  ShowGearWorked(worked);
}

void DesktopDriving::ShowGearWorked(platform::GameObject* button) {
  platform::GameObject* before = worked_gear_.get();
  if (before == button) return;
  const auto look = [](platform::GameObject* object, bool worked) {
    auto* press = object ? object->GetComponent<platform::ui::Button>() : nullptr;
    platform::ui::Graphic* graphic = press ? press->targetGraphic.get() : nullptr;
    if (!graphic) return;
    const bool pressed = worked || press->isPressed();
    graphic->SetTint(!press->interactable() ? press->disabledColor : pressed ? press->pressedColor : press->normalColor);
  };
  look(before, false);
  look(button, true);
  worked_gear_ = button;
}

}  // namespace game
