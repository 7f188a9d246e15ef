// The frame, in the order the class comment gives.
#include "platform/engine/engine.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void Engine::RunStarts() {
  for (std::size_t i = 0; i < start_queue_.size(); ++i) {
    Behaviour* b = start_queue_[i].get();
    if (!b) continue;
    b->start_queued_ = false;
    // One disabled before its first frame is queued again when enabled.
    if (!b->enable_notified_ || b->started_) continue;
    b->started_ = true;
    b->Start();
    // Start may have disabled or destroyed its own behaviour, so it is registered only if it is
    // still enabled.
    if (b->enable_notified_ && !b->destroyed()) Register(*b);
  }
  start_queue_.clear();
}

void Engine::RunFixedStep() {
  const float step = time_.fixedDeltaTime > 0.0f ? time_.fixedDeltaTime : 0.02f;
  const float frame_delta = time_.deltaTime;
  // Catches up with game time in whole steps and carries the rest over: with fixedTime 1.00, time
  // 1.05 and a step of 0.02 it runs 1.02 and 1.04, and leaves 0.01 for a later frame. The small
  // margin keeps rounding from delaying a step that is just due.
  while (time_.fixedTime + step <= time_.time + 1e-7) {
    time_.fixedTime += step;
    time_.inFixedTimeStep = true;
    time_.deltaTime = step;
    const std::size_t count = fixed_update_.items.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (Behaviour* b = fixed_update_.items[i]) b->FixedUpdate();
    }
    fixed_update_.Compact(&Behaviour::fixed_update_slot_);
    for (EngineSystem* system : std::vector<EngineSystem*>(systems_)) system->FixedStep(step);
  }
  time_.inFixedTimeStep = false;
  time_.deltaTime = frame_delta;
}

void Engine::RunScheduledCalls() {
  const double now = time_.time;
  const std::size_t count = scheduled_calls_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* target = scheduled_calls_[i].target.get();
    if (!target || scheduled_calls_[i].due > now) continue;
    // Copied, because the called operation may schedule more calls and so move the storage of
    // scheduled_calls_.
    const std::string name = scheduled_calls_[i].name;
    // A repeating call moves on by one rate and runs at most once per pass: due at 1.0 with a rate
    // of 0.1, at time 1.35 it runs once and is next due at 1.1. A negative rate means a single
    // call.
    if (scheduled_calls_[i].rate >= 0.0) scheduled_calls_[i].due += scheduled_calls_[i].rate;
    else scheduled_calls_[i].target = nullptr;
    target->CallOperation(name);  // an unknown name is ignored
  }
  std::erase_if(scheduled_calls_, [](const ScheduledCall& call) { return !call.target; });

  for (std::size_t i = 0; i < delayed_destroys_.size(); ++i) {
    if (delayed_destroys_[i].due <= now) Destroy(delayed_destroys_[i].object.get());
  }
  std::erase_if(delayed_destroys_, [](const DelayedDestroy& d) { return !d.object; });
}

void Engine::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (EngineSystem* system : std::vector<EngineSystem*>(systems_)) system->Paused(paused);
}

void Engine::Frame(float unscaledDeltaSeconds) {
  const float dt = std::isfinite(unscaledDeltaSeconds) && unscaledDeltaSeconds > 0.0f ? unscaledDeltaSeconds : 0.0f;
  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  // A paused game covers no game time: physics, timers and time waits all hold still.
  time_.deltaTime = paused_ ? 0.0f : std::min(dt, time_.maximumDeltaTime) * std::max(time_.timeScale, 0.0f);
  // With a maximum of 0.1 and a time scale of 2, a frame of 0.5 seconds adds 0.2 here but 0.5 to
  // unscaledTime.
  time_.time += time_.deltaTime;

  // Held for the whole frame, so a pause set during an update changes which steps run only from
  // the next frame.
  const bool paused = paused_;
  if (!paused) RunFixedStep();
  RunStarts();

  const std::size_t updates = update_.items.size();
  for (std::size_t i = 0; i < updates; ++i) {
    if (Behaviour* b = update_.items[i]; b && (!paused || b->runWhilePaused)) b->Update();
  }
  update_.Compact(&Behaviour::update_slot_);

  if (!paused) {
    RunScheduledCalls();
    routines_.StepFrame(routineClock());
  }

  const std::size_t late_updates = late_update_.items.size();
  for (std::size_t i = 0; i < late_updates; ++i) {
    if (Behaviour* b = late_update_.items[i]; b && (!paused || b->runWhilePaused)) b->LateUpdate();
  }
  late_update_.Compact(&Behaviour::late_update_slot_);

  for (EngineSystem* system : std::vector<EngineSystem*>(systems_)) system->Draw();
  if (!paused) routines_.StepEndOfFrame(routineClock());
  // Runs after drawing and the end-of-frame routines, so objects destroyed earlier in the frame
  // stay in memory until then.
  DestroyPending();
  scenes_->Step();
}

}  // namespace platform
