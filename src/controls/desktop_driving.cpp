#include "controls/desktop_driving.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "controls/control_mode.hpp"
#include "controls/game_input.hpp"
#include "controls/setir.hpp"
#include "controls/transmisi.hpp"
#include "platform/input/input.hpp"

namespace game {
namespace {

bool AnyKey(const platform::Input& input, const std::vector<std::string>& keys) {
  return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return input.GetKey(k); });
}

const platform::AxisBinding* AxisNamed(const platform::Input& input, const char* name) {
  const auto& axes = input.bindings().axes;
  auto it = axes.find(name);
  return it == axes.end() ? nullptr : &it->second;
}

// The key direction of a named axis: +1, -1 or 0 (both or none held).
float KeyDirection(const platform::Input& input, const char* name) {
  const platform::AxisBinding* axis = AxisNamed(input, name);
  if (!axis) return 0.0f;
  return (AnyKey(input, axis->positive) ? 1.0f : 0.0f) - (AnyKey(input, axis->negative) ? 1.0f : 0.0f);
}

// The strongest reading of a named axis's pad axis over every pad, past its dead zone.
float PadReading(const platform::Input& input, const char* name, bool trigger) {
  const platform::AxisBinding* axis = AxisNamed(input, name);
  if (!axis || axis->gamepadAxis.empty()) return 0.0f;
  float best = 0.0f;
  for (int pad = 1; pad <= input.gamepadCount(); ++pad) {
    const float raw = input.GetGamepadAxis(pad, axis->gamepadAxis);
    const float safe = trigger ? DesktopDriving::PedalValue(raw) : DesktopDriving::StickValue(raw);
    const float value = DesktopDriving::BeyondDeadZone(safe, axis->deadZone);
    if (std::abs(value) > std::abs(best)) best = value;
  }
  return best;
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

void DesktopDriving::Update() {
  const platform::Input& input = platform::Input::Current();
  Buttons(input);
  Throttle(input);
  Brake(input);
  Steering(input);
}

// The gas works like the pedal of the group shown: forward in D, backward in R, and in P or N
// it only warns. Pressing it with the handbrake latched warns as well.
void DesktopDriving::Throttle(const platform::Input& input) {
  const float asked = std::max(KeyDirection(input, "Throttle") > 0.0f ? 1.0f : 0.0f, PadReading(input, "Throttle", true));
  const bool pressed = throttle_ == 0.0f && asked > 0.0f;
  throttle_ = asked;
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
  const float asked = std::max(KeyDirection(input, "Brake") > 0.0f ? 1.0f : 0.0f, PadReading(input, "Brake", true));
  if (asked == brake_) return;
  brake_ = asked;
  GameInput::VehicleBrake(asked);
}

void DesktopDriving::Steering(const platform::Input& input) {
  const float keys = KeyDirection(input, "Steer");
  const float asked = keys != 0.0f ? keys : PadReading(input, "Steer", false);
  if (asked != steer_) {
    steer_ = asked;
    GameInput::VehicleSteer(asked);
  }
  Setir* widget = wheel.get();
  if (!widget) return;
  const bool on_wheel = asked != 0.0f && StoredControlMode() == ControlMode::Setir;
  if (on_wheel) {
    widget->TurnToward(asked);
    turning_wheel_ = true;
  } else if (turning_wheel_) {
    widget->LetGo();
    turning_wheel_ = false;
  }
}

void DesktopDriving::Buttons(const platform::Input& input) {
  if (input.GetButtonDown("Handbrake")) GameInput::VehicleHandbrake(1.0f);
  if (input.GetButtonUp("Handbrake")) GameInput::VehicleHandbrake(0.0f);
  Transmisi* gears = transmisi.get();
  if (!gears) return;
  if (input.GetButtonDown("ParkingBrake")) gears->tombolHandbrake();
  if (input.GetButtonDown("GearP")) gears->buttonP();
  if (input.GetButtonDown("GearR")) gears->buttonR();
  if (input.GetButtonDown("GearN")) gears->buttonN();
  if (input.GetButtonDown("GearD")) gears->buttonD();
  if (input.GetButtonDown("GearUp")) gears->Shift(1);
  if (input.GetButtonDown("GearDown")) gears->Shift(-1);
}

}  // namespace game
