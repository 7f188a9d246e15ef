#pragma once

#include "platform/services/ads.hpp"

namespace game {

/// One ad of the ad service: whether it has finished loading, showing it, and its events.
class AdHandle {
 public:
  virtual ~AdHandle() = default;
  /// Whether the ad has finished loading and can be shown.
  virtual bool IsLoaded() const = 0;
  /// Shows the ad.
  virtual void Show() = 0;
  /// Replaces the handlers of its events (earned, closed, failed to load, …); they are called
  /// from the frame loop, never from inside a call to the ad. An ad without events ignores them.
  virtual void SetEvents(platform::AdEvents /*events*/) {}
  /// Drops its handlers: its later events go nowhere (a controller that goes away calls it).
  virtual void ClearEvents() {}
};

}  // namespace game
