/*
 * Derives the train's position from a clock alone. Each physics step advances the clock, wraps it
 * at the period and moves the transform to the point PositionAt gives; nothing is accumulated in
 * the position itself, so an outside move is overwritten at the next placement that differs.
 */
#include "traffic/train_shuttle.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/physics/rigid_body.hpp"

namespace game {

namespace {
// The ramps never take more than half the run each.
float RampOf(float ramp, float length) { return std::clamp(ramp, 0.0f, length * 0.5f); }
}  // namespace

float TrainShuttle::TravelTime() const {
  const float length = platform::math::Distance(from, to);
  if (!(speed > 0.0f)) return 0.0f;
  // At constant acceleration a ramp takes twice as long as at top speed.
  return (length + RampOf(ramp, length)) / speed;
}

float TrainShuttle::Period() const { return 2.0f * (TravelTime() + std::max(pause, 0.0f)); }

float TrainShuttle::Covered(float seconds) const {
  const float length = platform::math::Distance(from, to);
  const float r = RampOf(ramp, length);
  const float travel = TravelTime();
  const float ramp_time = speed > 0.0f ? 2.0f * r / speed : 0.0f;
  if (seconds <= 0.0f) return 0.0f;
  if (seconds >= travel) return length;
  // Distance under constant acceleration from rest: with speed 10 and ramp 20 the ramp time is 4
  // s, so this is 1.25·t², or 5 m after 2 s. A zero ramp makes ramp_time 0, and the earlier
  // returns then keep this division from being reached.
  if (seconds < ramp_time) return 0.5f * speed / ramp_time * seconds * seconds;
  const float left = travel - seconds;
  if (left < ramp_time) return length - 0.5f * speed / ramp_time * left * left;
  return r + speed * (seconds - ramp_time);
}

platform::Vec3 TrainShuttle::PositionAt(float seconds) const {
  const float period = Period();
  const float length = platform::math::Distance(from, to);
  // Written as negated comparisons so that NaN is caught too; a zero length would otherwise divide
  // by zero in `along`.
  if (!(period > 0.0f) || !(length > 0.0f) || !std::isfinite(seconds)) return from;
  float t = std::fmod(seconds, period);
  // fmod keeps the sign of its first argument: −3 s in a 40 s cycle stays −3 and becomes 37 here.
  if (t < 0.0f) t += period;
  const float travel = TravelTime();
  const float wait = std::max(pause, 0.0f);
  const platform::Vec3 along = (to - from) / length;
  if (t < travel) return from + along * Covered(t);
  t -= travel;
  if (t < wait) return to;
  t -= wait;
  if (t < travel) return to - along * Covered(t);
  return from;
}

void TrainShuttle::Start() {
  // A physics step may have set the clock already; running_ keeps Start from putting it back to
  // phase.
  if (!running_) clock_ = phase;
  running_ = true;
  Place();
}

void TrainShuttle::FixedUpdate() {
  if (running_) clock_ += engine().time().fixedDeltaTime;
  else clock_ = phase;
  running_ = true;
  const float period = Period();
  // Wrapping keeps the float small, so adding a short step does not lose precision over a long
  // drive.
  if (period > 0.0f && clock_ >= period) clock_ = std::fmod(clock_, period);
  Place();
}

void TrainShuttle::Place() {
  const platform::Vec3 at = PositionAt(clock_);
  if (at == transform().position()) return;
  transform().SetPosition(at);
  // A body that stood still through a wait has gone to sleep, and a sleeping body meets no zones.
  if (platform::RigidBody* body = GetComponent<platform::RigidBody>(); body && body->IsSleeping()) body->WakeUp();
}

}  // namespace game
