#pragma once

namespace Orvik {

/// Implemented by a component of a pooled object that wants to hear about
/// being handed out and taken back.
class IPooled {
 public:
  virtual ~IPooled() = default;
  /// Called after the object has been placed and activated.
  virtual void OnSpawn() = 0;
  /// Called before the object is deactivated.
  virtual void OnRecycle() = 0;
};

/// Implemented by components that are attached to a pooled object for one
/// hand-out only (a traffic car's lane follower and driver): the pool
/// destroys them when the object comes back.
class IDiscardOnRecycle {
 public:
  virtual ~IDiscardOnRecycle() = default;
};

}  // namespace Orvik
