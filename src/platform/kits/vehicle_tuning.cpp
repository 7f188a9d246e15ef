/*
 * Turns a vehicle class name into a checked tuning. LoadVehicleTuning checks the name, reads the
 * file and reuses the last result for that path while the text is the same; otherwise
 * ParseVehicleTuning lets Read overwrite a default tuning section by section. The readers report a
 * bad value by throwing, and ParseVehicleTuning turns that into one log line and an empty result,
 * so a caller gets a complete preset or nothing, not a half-filled one. TorqueAt relies on the
 * torque curve being sorted by engine speed.
 */
#include "platform/kits/vehicle_tuning.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "platform/files/assets_folder.hpp"
#include "platform/files/json_limits.hpp"
#include "platform/log/log.hpp"

namespace platform {
namespace {

using nlohmann::json;

// Reads an optional positive (or any finite, when `positive` is false) number.
void Number(const json& j, const char* key, float& out, bool positive = true) {
  if (!j.contains(key)) return;
  const json& v = j.at(key);
  if (!v.is_number()) throw std::runtime_error(std::string("'") + key + "' is not a number");
  const float f = v.get<float>();
  // Tested after narrowing to float, because a number that fits a double can still be too large
  // for a float. The field is written only once the value has passed.
  if (!std::isfinite(f) || (positive && f <= 0.0f)) throw std::runtime_error(std::string("'") + key + "' is out of range");
  out = f;
}

void Vector(const json& j, const char* key, Vec3& out) {
  if (!j.contains(key)) return;
  const json& v = j.at(key);
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
    throw std::runtime_error(std::string("'") + key + "' is not three numbers");
  }
  // Written before the finite test, so a throw leaves the bad vector in the tuning;
  // ParseVehicleTuning then drops the whole tuning.
  out = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z)) {
    throw std::runtime_error(std::string("'") + key + "' is not finite");
  }
}

// Only JSON true and false are accepted: 0 or 1 throws, while a missing key gives the fallback.
bool Flag(const json& j, const char* key, bool fallback) {
  if (!j.contains(key)) return fallback;
  if (!j.at(key).is_boolean()) throw std::runtime_error(std::string("'") + key + "' is not true or false");
  return j.at(key).get<bool>();
}

void Read(const json& root, VehicleTuning& t) {
  if (!root.is_object()) throw std::runtime_error("the preset is not an object");
  if (root.contains("class")) t.vehicleClass = root.at("class").get<std::string>();
  Number(root, "mass", t.mass);
  Vector(root, "centerOfMass", t.centerOfMass);
  if (root.contains("chassis")) {
    const json& c = root.at("chassis");
    Vector(c, "size", t.chassisSize);
    Vector(c, "center", t.chassisCenter);
  }
  if (root.contains("wheels")) {
    const json& w = root.at("wheels");
    Number(w, "radius", t.wheelRadius);
    // Measured from the object's origin, so zero and negative heights are valid too.
    Number(w, "connectionHeight", t.connectionHeight, false);
    Number(w, "suspensionDistance", t.suspensionDistance);
    Number(w, "spring", t.spring);
    Number(w, "damper", t.damper);
    Number(w, "frictionSlip", t.frictionSlip);
    Number(w, "rollInfluence", t.rollInfluence, false);
    if (w.contains("axles")) {
      // The tuning starts with two default axles; without clearing, the preset's axles would be
      // added to them instead of replacing them.
      t.axles.clear();
      for (const json& a : w.at("axles")) {
        AxleTuning axle;
        Number(a, "z", axle.z, false);
        Number(a, "halfTrack", axle.halfTrack);
        axle.steered = Flag(a, "steered", false);
        axle.driven = Flag(a, "driven", false);
        axle.handbrake = Flag(a, "handbrake", false);
        t.axles.push_back(axle);
      }
      if (t.axles.empty()) throw std::runtime_error("'axles' is empty");
    }
  }
  if (root.contains("steering")) {
    const json& s = root.at("steering");
    Number(s, "maxSteerAngle", t.maxSteerAngle);
    Number(s, "highSpeedSteerAngle", t.highSpeedSteerAngle);
    Number(s, "highSpeed", t.highSpeed);
  }
  if (root.contains("engine")) {
    const json& e = root.at("engine");
    Number(e, "idleRpm", t.idleRpm);
    Number(e, "maxRpm", t.maxRpm);
    Number(e, "finalDrive", t.finalDrive);
    Number(e, "efficiency", t.efficiency);
    if (e.contains("torqueCurve")) {
      t.torqueCurve.clear();
      for (const json& p : e.at("torqueCurve")) {
        if (!p.is_array() || p.size() != 2) throw std::runtime_error("a torque point is not [rpm, torque]");
        t.torqueCurve.emplace_back(p[0].get<float>(), p[1].get<float>());
      }
      if (t.torqueCurve.empty()) throw std::runtime_error("'torqueCurve' is empty");
      // TorqueAt walks the points upwards and takes the last as the top speed, so a preset may
      // list them in any order only because they are sorted here.
      std::sort(t.torqueCurve.begin(), t.torqueCurve.end());
    }
  }
  if (root.contains("gearbox")) {
    const json& g = root.at("gearbox");
    if (g.contains("ratios")) {
      t.gearRatios = g.at("ratios").get<std::vector<float>>();
      if (t.gearRatios.empty()) throw std::runtime_error("'ratios' is empty");
      // The list is read as a whole and bypasses Number, so the same finite and positive test is
      // repeated for each ratio.
      for (float r : t.gearRatios) {
        if (!std::isfinite(r) || r <= 0.0f) throw std::runtime_error("a gear ratio is out of range");
      }
    }
    Number(g, "reverse", t.reverseRatio);
    Number(g, "shiftUpRpm", t.shiftUpRpm);
    Number(g, "shiftDownRpm", t.shiftDownRpm);
    Number(g, "shiftTime", t.shiftTime, false);
  }
  if (root.contains("brakes")) {
    const json& b = root.at("brakes");
    Number(b, "brakeTorque", t.brakeTorque);
    Number(b, "handbrakeTorque", t.handbrakeTorque);
  }
  if (root.contains("resistance")) {
    const json& r = root.at("resistance");
    Number(r, "dragArea", t.dragArea, false);
    Number(r, "rolling", t.rollingResistance, false);
  }
}

// The name becomes part of a file path. Without dots and separators a name such as "../x" is
// refused, so the path stays in the vehicles folder.
bool SafeClassName(std::string_view name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

}  // namespace

// Interpolates between the two points around the engine speed. On the default curve 1900 rpm is
// halfway from (800, 150) to (3000, 220), giving 150 + 70 * 1100 / 2200 = 185. Below the first
// point its torque is held; 6000 rpm still gives 160, but anything above gives 0, so the engine
// stops pulling past the end of the curve.
float VehicleTuning::TorqueAt(float rpm) const {
  if (torqueCurve.empty() || rpm > torqueCurve.back().first) return 0.0f;
  if (rpm <= torqueCurve.front().first) return torqueCurve.front().second;
  for (std::size_t i = 1; i < torqueCurve.size(); ++i) {
    const auto [r1, t1] = torqueCurve[i];
    if (rpm <= r1) {
      const auto [r0, t0] = torqueCurve[i - 1];
      const float span = r1 - r0;
      return span > 0.0f ? t0 + (t1 - t0) * (rpm - r0) / span : t1;
    }
  }
  return 0.0f;
}

std::optional<VehicleTuning> ParseVehicleTuning(std::string_view text, std::string_view label) {
  // Checked on the raw text, so text over the limits is not handed to the parser at all.
  if (!JsonWithinLimits(text, label)) return std::nullopt;
  try {
    VehicleTuning tuning;
    Read(json::parse(text), tuning);
    return tuning;
  } catch (const std::exception& error) {
    Log::Error("Vehicle preset '{}' is not valid: {}", label, error.what());
    return std::nullopt;
  }
}

std::optional<VehicleTuning> LoadVehicleTuning(std::string_view vehicleClass) {
  if (!SafeClassName(vehicleClass)) {
    Log::Error("Vehicle class '{}' is not a valid preset name", vehicleClass);
    return std::nullopt;
  }
  const std::filesystem::path path = AssetsFolder() / "vehicles" / (std::string(vehicleClass) + ".json");
  // The file is read on each call and only the parsing is saved, so an edited preset takes effect
  // at the next load.
  std::optional<std::string> text = ReadJsonFile(path);
  // Every vehicle and every scene load reads its preset: an unchanged file is not parsed again,
  // so a broken one is reported once.
  struct Read {
    std::optional<std::string> text;  // nothing: the file was missing
    std::optional<VehicleTuning> tuning;
  };
  static std::map<std::filesystem::path, Read> last;
  // Two missing files compare equal as well, since both texts are empty optionals; a file that
  // stays missing therefore returns nothing without a second log line.
  if (auto it = last.find(path); it != last.end() && it->second.text == text) return it->second.tuning;
  std::optional<VehicleTuning> tuning;
  if (text) tuning = ParseVehicleTuning(*text, vehicleClass);
  else Log::Error("Vehicle preset '{}' not found at {}", vehicleClass, path.string());
  // Stores failures too, as an empty tuning. The text is moved away here, so this has to stay
  // after the parse that reads it.
  last[path] = Read{std::move(text), tuning};
  return tuning;
}

}  // namespace platform
