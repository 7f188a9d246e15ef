/*
 * Builds keyframed float curves from code or JSON and evaluates them with cubic Hermite pieces.
 * Both routes end in the constructor, whose sort by time the binary search in Evaluate relies on.
 * Evaluate brings a time outside the keys back into their range, or returns an end value, before
 * it interpolates between the two neighbouring keys.
 */
#include "platform/animation/animation_curve.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/log/log.hpp"

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveWrap wrap) : keys_(std::move(keys)), wrap_(wrap) {
  // The sort is stable, so keys sharing a time keep their given order and form a step: the curve
  // approaches the first one's value and takes the last one's at that time.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // The same slope at both ends makes the cubic a straight line; equal times would divide by zero.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1 || !std::isfinite(time)) return keys_.front().value;
  const float first = keys_.front().time, last = keys_.back().time;
  const float span = last - first;
  if (span <= 0.0f) return keys_.front().value;
  if (time < first || time > last) {
    if (wrap_ == CurveWrap::Loop) {
      // fmod keeps the sign of its input, hence the added span: with keys from 0 to 4, time -1
      // gives -1, then 3.
      time = first + std::fmod(std::fmod(time - first, span) + span, span);
    } else if (wrap_ == CurveWrap::PingPong) {
      // One period is there and back: with keys from 0 to 4, time 5 folds to 8 - 5 = 3.
      const float t = std::fmod(std::fmod(time - first, span * 2.0f) + span * 2.0f, span * 2.0f);
      time = first + (t <= span ? t : span * 2.0f - t);
    } else {
      return time < first ? keys_.front().value : keys_.back().value;
    }
  }
  // The piece holding `time`: the last key at or before it, and the next.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  // Reached when `time` equals the last key's time, as no key is later.
  if (next == keys_.end()) return keys_.back().value;
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f, h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2, h11 = s3 - s2;
  // Tangents are slopes per second while s runs from 0 to 1 over the piece, so dt scales them.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& json, std::string_view what) {
  const auto refuse = [&](std::string_view why) -> std::optional<AnimationCurve> {
    Log::Warning("The curve {} {}; give it \"keys\" of {{\"time\", \"value\", \"in\", \"out\"}}", what, why);
    return std::nullopt;
  };
  if (!json.is_object() || !json.contains("keys") || !json["keys"].is_array() || json["keys"].empty()) return refuse("has no keys");
  CurveWrap wrap = CurveWrap::Clamp;
  if (json.contains("wrap")) {
    const std::string name = json["wrap"].is_string() ? json["wrap"].get<std::string>() : "";
    if (name == "loop") wrap = CurveWrap::Loop;
    else if (name == "pingpong") wrap = CurveWrap::PingPong;
    else if (name != "clamp") return refuse("has a wrap that is not clamp, loop or pingpong");
  }
  std::vector<Keyframe> keys;
  for (const nlohmann::json& key : json["keys"]) {
    float numbers[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool has[4] = {false, false, false, false};
    const char* names[4] = {"time", "value", "in", "out"};
    for (int i = 0; i < 4; ++i) {
      const nlohmann::json* field = nullptr;
      // An array key is read by position, in the order of `names`; a missing "in" or "out" stays
      // 0, a flat tangent.
      if (key.is_array() && key.size() > static_cast<std::size_t>(i)) field = &key[static_cast<std::size_t>(i)];
      else if (key.is_object() && key.contains(names[i])) field = &key[names[i]];
      if (!field) continue;
      if (!field->is_number() || !std::isfinite(field->get<double>())) return refuse("has a key with a field that is not a finite number");
      numbers[i] = field->get<float>();
      has[i] = true;
    }
    if (!has[0] || !has[1]) return refuse("has a key without a time or a value");
    keys.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
  }
  return AnimationCurve(std::move(keys), wrap);
}

}  // namespace platform
