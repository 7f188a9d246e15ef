#include "controls/steering_ramp.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/files/assets_folder.hpp"
#include "platform/files/json_limits.hpp"
#include "platform/log/log.hpp"

namespace game {
namespace {

constexpr float kCreep = 1.0f;  // m/s
constexpr float kSnap = 1e-5f;  // a remainder of the travel this small is no travel (rounding of frame times)

}  // namespace

SteeringRamp::Tuning SteeringRamp::Load(const std::filesystem::path& file) {
  return Parse(platform::ReadJsonFile(file).value_or(""), file.string());
}

SteeringRamp::Tuning SteeringRamp::Parse(std::string_view text, const std::string& file) {
  Tuning tuning;
  const nlohmann::json json = platform::ParseJsonWithinLimits(text, file);
  if (!json.is_object()) {
    platform::Log::Warning("Steering: {} is missing or not a JSON object; the built-in ramp steers", file);
    return tuning;
  }
  // Each number within its range, or its default.
  const auto read = [&](const char* key, float& value, float low, float high) {
    if (!json.contains(key)) return;
    const nlohmann::json& v = json[key];
    const double number = v.is_number() ? v.get<double>() : std::nan("");
    if (!(number >= low && number <= high)) {
      platform::Log::Warning("Steering: {} in {} wants a number from {} to {}; keeping {}", key, file, low, high,
                             value);
      return;
    }
    value = static_cast<float>(number);
  };
  read("rampSeconds", tuning.rampSeconds, 0.05f, 10.0f);
  read("returnSeconds", tuning.returnSeconds, 0.05f, 10.0f);
  read("slowerAtSpeed", tuning.slowerAtSpeed, 0.0f, 1000.0f);
  read("curve", tuning.curve, 1.0f, 4.0f);
  return tuning;
}

const SteeringRamp::Tuning& SteeringRamp::Current() {
  static const Tuning tuning = Load(platform::AssetsFolder() / "input" / "steering.json");
  return tuning;
}

float SteeringRamp::value() const { return std::copysign(std::pow(std::abs(travel_), tuning_.curve), travel_); }

float SteeringRamp::Step(float asked, float seconds, float speed) {
  const float dt = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  const float want = std::isfinite(asked) ? std::clamp(asked, -1.0f, 1.0f) : 0.0f;
  // The travel that gives the steering asked for.
  const float target = std::copysign(std::pow(std::abs(want), 1.0f / tuning_.curve), want);
  // A vehicle creeping or settling on its springs stands still, as far as the ramp goes.
  const float moving = std::isfinite(speed) ? std::max(0.0f, std::abs(speed) - kCreep) : 0.0f;
  const float pace = tuning_.slowerAtSpeed > 0.0f ? 1.0f + moving / tuning_.slowerAtSpeed : 1.0f;
  const float build = dt / (tuning_.rampSeconds * pace);
  const float back = dt / tuning_.returnSeconds;
  // Toward the centre at the return pace, away from it at the ramp's; across it, first back.
  if (travel_ != 0.0f && (target == 0.0f || (target > 0.0f) != (travel_ > 0.0f) || std::abs(target) < std::abs(travel_))) {
    const float floor = (target != 0.0f && (target > 0.0f) == (travel_ > 0.0f)) ? std::abs(target) : 0.0f;
    float magnitude = std::max(floor, std::abs(travel_) - back);
    if (magnitude - floor <= kSnap) magnitude = floor;
    const float left = back - (std::abs(travel_) - magnitude);  // what is left of the frame's return, once at the centre
    travel_ = std::copysign(magnitude, travel_);
    if (magnitude > 0.0f || target == 0.0f) return value();
    // Reached the centre with time to spare: build the other way with what remains of the frame.
    travel_ = std::copysign(std::min(std::abs(target), left / back * build), target);
    return value();
  }
  if (target == 0.0f) return value();
  const float built = std::abs(travel_) + build;
  travel_ = std::copysign(built + kSnap >= std::abs(target) ? std::abs(target) : built, target);
  return value();
}

}  // namespace game
