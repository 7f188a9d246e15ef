/*
 * Drives the needles and text labels of a dashboard from the player's vehicle. Each frame first
 * looks for missing vehicle parts, then turns each reading into a 0 to 1 share of its scale and
 * maps that onto the needle's angle range. The rev needle eases from its stored angle, while the
 * speed needle goes straight to its value.
 */
#include "controls/speedo_meter.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/math/quaternion.hpp"

namespace game {
namespace {

constexpr float kMetresPerSecondToKmh = 3.6f;

// Fraction of a scale; a scale that ends at 0 or below (or a reading that is not a number) reads 0.
float Fraction(float value, float end) {
  if (!(end > 0.0f) || !std::isfinite(value)) return 0.0f;
  return std::clamp(value / end, 0.0f, 1.0f);
}

void TurnNeedle(platform::GameObject* needle, float degrees) {
  if (needle) needle->transform().SetLocalRotation(platform::math::Euler(0.0f, 0.0f, degrees));
}

}  // namespace

float SpeedoMeter::SpeedNeedleAngle(float speedKmh) const {
  return startAngleSpeed + Fraction(speedKmh, maxSpeed) * (endAngleSpeed - startAngleSpeed);
}

float SpeedoMeter::RpmNeedleTarget(float rpm) const {
  return startAngle + Fraction(std::fabs(rpm), maxRPM) * (endAngle - startAngle);
}

void SpeedoMeter::Awake() {
  // The easing in Update builds on the previous angle, so it has to begin at the zero mark and not
  // at 0 degrees.
  angle = startAngle;
  prevAngle = angle;
  FindPlayer();
}

void SpeedoMeter::FindPlayer() {
  if (!player) player = engine().FindWithTag("Player");
  if (platform::GameObject* found = player.get()) {
    if (!vehicleController) vehicleController = found->GetComponent<platform::VehicleController>();
    if (!vehicleAudio) vehicleAudio = found->GetComponent<platform::VehicleAudio>();
  }
}

void SpeedoMeter::Update() {
  if (!vehicleController || !vehicleAudio) FindPlayer();
  const platform::VehicleController* vehicle = vehicleController.get();
  // Needs only the audio component, so the gear is written even when there is no vehicle
  // controller.
  if (const platform::VehicleAudio* audio = vehicleAudio.get(); audio && GearText) {
    GearText->text = std::to_string(audio->currentGear());
  }
  if (!vehicle) return;

  const float rpm = vehicle->engineRpm();
  currentRPM = std::fabs(rpm);
  percent = Fraction(currentRPM, maxRPM);
  // With the default scale 5000 rpm targets 310 degrees, so a needle at 520 moves to 478.
  prevAngle = angle;
  // A fifth of the way toward the target each frame.
  angle = 0.2f * RpmNeedleTarget(rpm) + 0.8f * angle;
  TurnNeedle(needleRPM.get(), angle);
  if (RPMText) RPMText->text = std::to_string(std::isfinite(rpm) ? std::lround(rpm) : 0L);

  // At -5 m/s this is -18 km/h: the needle stays at its zero mark and the text shows 18.
  currentSpeed = vehicle->forwardSpeed() * kMetresPerSecondToKmh;
  percentSpeed = Fraction(currentSpeed, maxSpeed);
  anglespeed = SpeedNeedleAngle(currentSpeed);
  TurnNeedle(needleSpeed.get(), anglespeed);
  if (SpeedText) SpeedText->text = std::to_string(std::lround(std::isfinite(currentSpeed) ? std::fabs(currentSpeed) : 0.0f));
}

}  // namespace game
