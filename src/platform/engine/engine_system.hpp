#pragma once

#include "platform/engine/app_event.hpp"

namespace platform {

/// A part of the platform that the frame loop drives at fixed moments
/// (physics steps, drawing). Systems are registered with the Engine.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// One physics step: simulate `dt` seconds and deliver trigger callbacks.
  virtual void FixedStep(float /*dt*/) {}
  /// Draw the frame (after LateUpdate).
  virtual void Draw() {}
  /// The engine was paused (true) or resumed (false).
  virtual void Paused(bool /*paused*/) {}
  /// A life event of the application (focus, background, low memory, the end).
  virtual void OnAppEvent(AppEvent /*event*/) {}
};

}  // namespace platform
