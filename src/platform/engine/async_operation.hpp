#pragma once

#include <memory>

#include "platform/engine/routine.hpp"

namespace platform {

/// A scene load or unload in progress: progress 0..1 and a done flag.
/// A routine can `co_await WaitFor(operation)`.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  /// True when the operation could not be carried out (it is done at once).
  bool failed() const { return failed_; }

 private:
  friend class SceneBuild;
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
};

/// Waits until the operation is done (at once if it already is, or if there is none).
inline Until WaitFor(std::shared_ptr<AsyncOperation> operation) {
  return Until{[operation] { return !operation || operation->isDone(); }};
}

}  // namespace platform
