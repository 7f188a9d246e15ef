#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/vector.hpp"

namespace platform {

/// One axle of a vehicle preset: two wheels at ±halfTrack.
struct AxleTuning {
  float z = 0.0f;
  float halfTrack = 0.8f;
  bool steered = false;
  bool driven = false;
  bool handbrake = false;
};

/// The tuning of one vehicle class, read from assets/vehicles/<class>.json.
struct VehicleTuning {
  std::string vehicleClass = "default";
  float mass = 1500.0f;
  Vec3 centerOfMass{0.0f, 0.5f, 0.0f};
  Vec3 chassisSize{1.8f, 1.4f, 4.5f};
  Vec3 chassisCenter{0.0f, 1.0f, 0.0f};

  float wheelRadius = 0.35f;
  float connectionHeight = 0.6f;  // top of the suspension above the object's origin
  float suspensionDistance = 0.25f;
  float spring = 40000.0f;
  float damper = 4000.0f;
  float frictionSlip = 1.3f;
  float rollInfluence = 0.1f;
  std::vector<AxleTuning> axles{{1.3f, 0.8f, true, false, false}, {-1.3f, 0.8f, false, true, true}};

  float maxSteerAngle = 35.0f;
  float highSpeedSteerAngle = 12.0f;  // limit at highSpeed and above
  float highSpeed = 30.0f;            // m/s

  float idleRpm = 800.0f;
  float maxRpm = 6000.0f;
  std::vector<std::pair<float, float>> torqueCurve{{800, 150}, {3000, 220}, {6000, 160}};  // (rpm, N·m)
  float finalDrive = 4.0f;
  float efficiency = 0.85f;
  std::vector<float> gearRatios{3.5f, 2.1f, 1.4f, 1.0f, 0.8f};
  float reverseRatio = 3.5f;
  float shiftUpRpm = 5000.0f;
  float shiftDownRpm = 2000.0f;
  float shiftTime = 0.3f;

  float brakeTorque = 2500.0f;      // per wheel, N·m
  float handbrakeTorque = 4000.0f;  // per handbrake wheel, N·m
  float dragArea = 0.7f;            // drag coefficient × frontal area, m²
  float rollingResistance = 0.012f;

  /// Engine torque at an engine speed, from the curve (0 past the last point).
  float TorqueAt(float rpm) const;
};

/// Reads a preset from JSON text; fields left out keep their defaults. Nothing (and one
/// log line naming `label`) for text that is not a valid preset.
std::optional<VehicleTuning> ParseVehicleTuning(std::string_view json, std::string_view label);
/// Reads assets/vehicles/<vehicleClass>.json. Class names are letters, digits, '-' and '_';
/// anything else, a missing file or a bad preset gives nothing and one log line.
std::optional<VehicleTuning> LoadVehicleTuning(std::string_view vehicleClass);

}  // namespace platform
