/*
 * Gives a behaviour its enabled switch, its routines and its calls by name after a delay. The work
 * is the engine's: its scheduler runs the routines, and delayed calls wait in one list shared by
 * all behaviours, where each entry is matched by its target.
 */
#include "platform/engine/behaviour.hpp"

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"

namespace platform {

Behaviour::~Behaviour() {
  // Normally stopped when the object was destroyed; this guards direct teardown.
  if (!routines_.empty()) StopAllRoutines();
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // A destroyed behaviour still changes its flag, but the engine isn't told.
  if (destroyed()) return;
  if (enabled) engine().BehaviourEnabled(*this);
  else engine().BehaviourDisabled(*this);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !destroyed() && gameObject().activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (destroyed() || !gameObject().activeInHierarchy()) {
    Log::Warning("Routine couldn't be started because the object '{}' is inactive", name());
    return {};
  }
  return engine().routines().Start(std::move(routine), this, engine().routineClock());
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  // Handles of routines that belong to another behaviour are ignored.
  if (std::find(routines_.begin(), routines_.end(), handle) == routines_.end()) return;
  engine().routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  if (routines_.empty()) return;
  // Walks a copy, so the loop holds even if stopping a routine changes routines_.
  const auto running = routines_;
  for (const RoutineHandle handle : running) engine().routines().Stop(handle);
  routines_.clear();
}

bool Behaviour::IsRunning(RoutineHandle handle) const { return engine().routines().IsRunning(handle); }

void Behaviour::Invoke(std::string_view name, float delay) {
  // A rate of -1 marks a single call. At time 10, a delay of 2 makes it due at 12.
  engine().scheduled_calls_.push_back({this, std::string(name), engine().time().time + delay, -1.0});
}

void Behaviour::InvokeRepeating(std::string_view name, float delay, float rate) {
  // Written this way round so that NaN is refused too.
  if (!(rate > 0.0f)) {
    Log::Warning("InvokeRepeating of '{}' needs a repeat rate above 0; calling it once", name);
    Invoke(name, delay);
    return;
  }
  engine().scheduled_calls_.push_back({this, std::string(name), engine().time().time + delay, rate});
}

void Behaviour::CancelInvoke() {
  for (auto& call : engine().scheduled_calls_) {
    // The entry is only blanked, not erased, so the list keeps its size and positions.
    if (call.target.get() == this) call.target = nullptr;
  }
}

void Behaviour::CancelInvoke(std::string_view name) {
  for (auto& call : engine().scheduled_calls_) {
    if (call.target.get() == this && call.name == name) call.target = nullptr;
  }
}

bool Behaviour::IsInvoking(std::string_view name) const {
  for (const auto& call : engine().scheduled_calls_) {
    if (call.target.get() == this && call.name == name) return true;
  }
  return false;
}

}  // namespace platform
