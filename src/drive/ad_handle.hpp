#pragma once

namespace game {

/// One ad of the ad service: whether it has finished loading, and showing it.
class AdHandle {
 public:
  virtual ~AdHandle() = default;
  /// Whether the ad has finished loading and can be shown.
  virtual bool IsLoaded() const = 0;
  /// Shows the ad.
  virtual void Show() = 0;
};

}  // namespace game
