#pragma once

// A keyframed float curve: keys with in and out tangents, evaluated by time with cubic Hermite
// pieces between them, clamped, looped or ping-ponged past the ends. Designers author these in
// assets/ (the day's sky, sun and ambient curves).

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  /// Slope (value per second) arriving at the key and leaving it.
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

/// What a curve does before its first key and after its last.
enum class CurveWrap { Clamp, Loop, PingPong };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// A curve through these keys (sorted by time here).
  explicit AnimationCurve(std::vector<Keyframe> keys, CurveWrap wrap = CurveWrap::Clamp);
  /// A straight line from (t0, v0) to (t1, v1), clamped past its ends.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);

  /// The value at `time`; an empty curve gives 0, a one-key curve its key's value.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  CurveWrap wrap() const { return wrap_; }

  /// Reads {"wrap": "clamp"|"loop"|"pingpong", "keys": [{"time", "value", "in", "out"} or
  /// [time, value, in, out], ...]}. Logs a warning naming `what` and gives nothing on a curve
  /// that does not read (no keys, a key without time or value, an unknown wrap, non-finite numbers).
  static std::optional<AnimationCurve> FromJson(const nlohmann::json& json, std::string_view what);

 private:
  std::vector<Keyframe> keys_;
  CurveWrap wrap_ = CurveWrap::Clamp;
};

}  // namespace platform
