#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace app {

/// The wall-clock time of every frame of a run, for the run report (timing only: no game state
/// depends on it).
class FrameStats {
 public:
  /// Adds the next frame, which took `milliseconds` of wall-clock time to run.
  void Record(double milliseconds) {
    frame_ms_.push_back(static_cast<float>(milliseconds));
    total_ms_ += milliseconds;
    max_ms_ = std::max(max_ms_, milliseconds);
  }
  std::int64_t frames() const { return static_cast<std::int64_t>(frame_ms_.size()); }
  double meanMs() const { return frame_ms_.empty() ? 0.0 : total_ms_ / static_cast<double>(frame_ms_.size()); }
  /// The longest frame of all.
  double maxMs() const { return max_ms_; }
  /// The time of frame `frame` (1 = the first), or 0 for one not run.
  double FrameMs(std::int64_t frame) const {
    return frame >= 1 && frame <= frames() ? frame_ms_[static_cast<std::size_t>(frame - 1)] : 0.0;
  }
  /// The frame time that `fraction` (0..1) of the frames take at most (nearest rank).
  double PercentileMs(double fraction) const {
    if (frame_ms_.empty()) return 0.0;
    std::vector<float> sorted(frame_ms_);
    const auto rank = static_cast<std::size_t>(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size() - 1) + 0.5);
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(rank), sorted.end());
    return sorted[rank];
  }

 private:
  std::vector<float> frame_ms_;
  double total_ms_ = 0.0;
  double max_ms_ = 0.0;
};

}  // namespace app
