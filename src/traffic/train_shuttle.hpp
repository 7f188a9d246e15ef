#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/math/vector.hpp"

namespace game {

/// Runs a train back and forth along a straight line between two ends, by its own clock of
/// game time (physics steps), so the same drive meets it at the same place every time: from
/// `from` to `to`, a wait of `pause` seconds, back to `from`, another wait, and round again. It
/// speeds up and slows down over `ramp` metres at either end; the train keeps its heading.
class TrainShuttle : public platform::Behaviour {
 public:
  /// World positions of the train's object at both ends of its run.
  platform::Vec3 from{0.0f};
  platform::Vec3 to{0.0f, 0.0f, 100.0f};
  /// Top speed, m/s; wait at each end, s; distance over which it speeds up or slows down, m.
  float speed = 10.0f;
  float pause = 8.0f;
  float ramp = 20.0f;
  /// Where in its cycle the train starts, in seconds after leaving `from`.
  float phase = 0.0f;

  /// Seconds of one cycle: there, a wait, back, a wait.
  float Period() const;
  /// Where the train is at `seconds` into its cycle (any value: the cycle repeats).
  platform::Vec3 PositionAt(float seconds) const;
  /// Seconds into the cycle now.
  float clock() const { return clock_; }

  void Start() override;
  void FixedUpdate() override;

 private:
  float TravelTime() const;
  /// Distance covered `seconds` after leaving an end.
  float Covered(float seconds) const;
  void Place();

  float clock_ = 0.0f;
  bool running_ = false;
};

}  // namespace game
