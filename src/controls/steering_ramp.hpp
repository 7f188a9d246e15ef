#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace game {

/// How keys, the d-pad, a stick and the input script steer: not at once, but through a ramp.
/// Held, the ramp travels toward the end asked for in `rampSeconds` (longer with speed);
/// let go, it travels back to the centre in `returnSeconds`. The steering is the ramp's
/// travel raised to `curve`, so a short tap gives a few degrees and a held key full lock.
/// A stick part of the way asks for that much steering, reached at the same pace.
class SteeringRamp {
 public:
  struct Tuning {
    float rampSeconds = 0.8f;
    float returnSeconds = 0.4f;
    /// The speed, m/s above walking pace (1 m/s), at which the ramp takes twice as long; 0: the
    /// same at every speed.
    float slowerAtSpeed = 15.0f;
    float curve = 2.0f;
  };

  /// The tuning in that file; what is missing or out of range keeps its default, with a warning.
  static Tuning Load(const std::filesystem::path& file);
  /// The same, from the text of such a file (`file` names it in the log).
  static Tuning Parse(std::string_view text, const std::string& file);
  /// The tuning of input/steering.json in the assets folder, read once.
  static const Tuning& Current();

  explicit SteeringRamp(const Tuning& tuning = Current()) : tuning_(tuning) {}

  /// One frame of `seconds` with `asked` (-1..1) held, at `speed` m/s; returns the steering.
  float Step(float asked, float seconds, float speed);
  /// The steering now, -1..1.
  float value() const;
  /// Back at the centre at once (the amounts were zeroed).
  void Reset() { travel_ = 0.0f; }
  const Tuning& tuning() const { return tuning_; }

 private:
  Tuning tuning_;
  float travel_ = 0.0f;  // -1..1; the steering is its magnitude to the power `curve`, with its sign
};

}  // namespace game
