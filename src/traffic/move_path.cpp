/*
 * Chooses the first lane point a car heads for.
 */
#include "traffic/move_path.hpp"

#include "traffic/traffic_manager.hpp"

namespace game {

void MovePath::InitStartPosition(int _w, int _i, bool _loop, bool _forward) {
  forward = _forward;
  w = _w;
  loop = _loop;
  TrafficManager* manager = trafficManager.get();
  if (!manager) return;
  targetPointsTotal = manager->getPointsTotal(0) - 2;
  const int n = targetPointsTotal;
  int t = 0;
  // With 10 points n is 8: going forward, a start at 3 heads for 4, and a looping start at 8 wraps
  // to 1.
  if (loop && (_i < 1 || _i >= n)) t = forward ? 1 : n;
  else t = forward ? _i + 1 : _i;
  targetPoint = t;
  finishPos = manager->getNextPoint(_w, t);
}

}  // namespace game
