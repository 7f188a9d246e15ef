#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/math/vector.hpp"
#include "pools/i_pooled.hpp"

namespace game {

class TrafficManager;

/// A traffic car's place on its lane: which lane, which way, and the lane point it heads for.
/// Attached by the spawner at every hand-out; the pool removes it when the car comes back.
class MovePath : public platform::Component, public Orvik::IDiscardOnRecycle {
 public:
  int w = 0;
  bool forward = true;
  platform::Ref<TrafficManager> trafficManager;
  platform::Vec3 finishPos{0.0f};
  platform::Vec3 nextFinishPos{0.0f};
  int targetPoint = 0;
  int targetPointsTotal = 0;
  bool loop = false;

  /// Places the follower on lane `_w` at lane point `_i` of its spawner.
  void InitStartPosition(int _w, int _i, bool _loop, bool _forward);
};

/// Marks an authored path point of a traffic spawner; no behaviour during play.
class TrafficPoint : public platform::Component {};
/// Marks a traffic path; no data, no behaviour during play.
class TrafficPath : public platform::Component {};

}  // namespace game
