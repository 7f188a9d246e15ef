#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/routine.hpp"

namespace platform {

class Collider;

/// A component with game logic: it can be enabled and disabled, gets the
/// per-frame hooks it overrides, runs routines and scheduled calls.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  /// Enables or disables the behaviour; OnEnable / OnDisable follow at once
  /// when the object is active. Routines keep running while disabled.
  void SetEnabled(bool enabled);
  bool enabledSelf() const final { return enabled_; }
  Behaviour* AsBehaviour() final { return this; }
  /// Enabled, on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Called once before the behaviour's first Update (on the frame after it became active).
  virtual void Start() {}
  /// Called every frame.
  virtual void Update() {}
  /// Called every frame after all other per-frame work.
  virtual void LateUpdate() {}
  /// Called every physics step, before the simulation.
  virtual void FixedUpdate() {}
  /// Trigger volumes: another collider entered, stays in, or left one of this object's triggers (or this object entered one).
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  /// Starts a routine owned by this behaviour and runs its first step at once.
  /// It stops when this object is deactivated or destroyed. Fails (with a warning)
  /// on an inactive object.
  RoutineHandle StartRoutine(Routine routine);
  /// Stops one routine of this behaviour.
  void StopRoutine(RoutineHandle handle);
  /// Stops every routine of this behaviour.
  void StopAllRoutines();
  /// Whether that routine is still running.
  bool IsRunning(RoutineHandle handle) const;

  /// Keeps getting Update and LateUpdate while the engine is paused (the panels over a paused game).
  bool runWhilePaused = false;

  /// Calls the named operation of this behaviour after `delay` seconds of game time.
  void Invoke(std::string_view name, float delay);
  /// Calls it after `delay` seconds and then every `rate` seconds.
  void InvokeRepeating(std::string_view name, float delay, float rate);
  /// Cancels every scheduled call of this behaviour.
  void CancelInvoke();
  /// Cancels the scheduled calls of one name.
  void CancelInvoke(std::string_view name);
  /// Whether a call of that name is scheduled.
  bool IsInvoking(std::string_view name) const;

 private:
  friend class Engine;
  friend class RoutineScheduler;

  bool enabled_ = true;
  bool started_ = false;
  bool start_queued_ = false;
  int update_slot_ = -1;
  int late_update_slot_ = -1;
  int fixed_update_slot_ = -1;
  std::vector<RoutineHandle> routines_;
};

/// The hooks a behaviour type overrides, found from the types of its member functions.
template <typename T>
constexpr std::uint32_t HooksOf() {
  std::uint32_t bits = 0;
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Behaviour::Update)>) bits |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Behaviour::LateUpdate)>) bits |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Behaviour::FixedUpdate)>) bits |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&Behaviour::OnTriggerEnter)> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), decltype(&Behaviour::OnTriggerStay)> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), decltype(&Behaviour::OnTriggerExit)>)
      bits |= kHookTriggers;
  }
  return bits;
}

/// The LifecycleBits of a component type.
template <typename T>
constexpr std::uint8_t LifecycleOf() {
  std::uint8_t bits = 0;
  if constexpr (std::is_base_of_v<Behaviour, T>) bits |= kIsBehaviour;
  if constexpr (!std::is_same_v<decltype(&T::OnEnable), decltype(&Component::OnEnable)>) bits |= kOverridesOnEnable;
  if constexpr (!std::is_same_v<decltype(&T::OnDisable), decltype(&Component::OnDisable)>) bits |= kOverridesOnDisable;
  return bits;
}

}  // namespace platform
