#pragma once

#include <algorithm>
#include <cstdint>

namespace app {

/// Frame count and the mean and longest frame times, for the run report.
class FrameStats {
 public:
  /// Adds one frame that took `milliseconds` of wall-clock time to run.
  void Record(double milliseconds) {
    ++frames_;
    total_ms_ += milliseconds;
    max_ms_ = std::max(max_ms_, milliseconds);
  }
  std::int64_t frames() const { return frames_; }
  double meanMs() const { return frames_ ? total_ms_ / static_cast<double>(frames_) : 0.0; }
  double maxMs() const { return max_ms_; }

 private:
  std::int64_t frames_ = 0;
  double total_ms_ = 0.0;
  double max_ms_ = 0.0;
};

}  // namespace app
