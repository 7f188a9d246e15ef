#pragma once

#include <chrono>

namespace content {

/// How much of a frame a tile build may spend before it waits for the next frame.
class TileBuildBudget {
 public:
  explicit TileBuildBudget(std::chrono::microseconds share) : share_(share) { Restart(); }
  /// Starts a new frame's share.
  void Restart() { started_ = std::chrono::steady_clock::now(); }
  /// Whether this frame's share is used up.
  bool Spent() const { return std::chrono::steady_clock::now() - started_ > share_; }

 private:
  std::chrono::microseconds share_;
  std::chrono::steady_clock::time_point started_;
};

}  // namespace content
