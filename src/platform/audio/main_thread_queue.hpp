#pragma once

// The one way results of background work reach the frame loop: any thread posts a function,
// the main thread runs what has been posted, in order, once per frame (the audio system does it
// at draw time; a frame loop may also call RunPending itself).

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadQueue {
 public:
  /// The process-wide queue of the frame loop.
  static MainThreadQueue& Main();

  /// Adds work to run on the main thread (any thread may call it).
  void Post(std::function<void()> work);
  /// Main thread: runs everything posted before this call, in order; returns how many ran.
  std::size_t RunPending();
  /// Number of functions waiting.
  std::size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> work_;
};

}  // namespace platform
