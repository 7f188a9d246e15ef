/*
 * Moves the object toward the target waypoint a step per Update. Arrive picks the next target and
 * sends the reach call; the leave call waits for the following Update, so the two fall in
 * different updates. Target and direction survive disabling, so enabling again resumes the path,
 * but a mover that finished in Stop mode stays finished.
 */
#include "platform/kits/waypoint_mover.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/kits/waypoints_holder.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"

namespace platform {

void WaypointMover::OnEnable() {
  if (!started_once_) {
    started_once_ = true;
    BeforeFirstStart();
    const WaypointsHolder* path = waypointsHolder.get();
    if (!path) Log::Warning("No WaypointsHolder attached to {}", name());
  }
  const WaypointsHolder* path = waypointsHolder.get();
  inMove = path && path->size() > 0 && !finished_;
}

void WaypointMover::OnDisable() { inMove = false; }

void WaypointMover::Update() {
  const WaypointsHolder* path = waypointsHolder.get();
  if (!path || path->size() == 0 || finished_) {
    inMove = false;
    return;
  }
  // The path may have become shorter since the target was chosen.
  if (target_ >= path->size()) target_ = path->size() - 1;
  inMove = true;
  if (left_pending_) {
    left_pending_ = false;
    const std::string& leave = path->waypoints[last_reached_].leaveCall;
    if (!leave.empty()) gameObject().SendMessage(leave);
    // The leave call can empty or drop the path or disable this mover, so that is checked before
    // moving.
    if (!waypointsHolder || waypointsHolder->size() == 0 || !isActiveAndEnabled()) return;
  }
  Transform& t = transform();
  const Vec3 position = t.position();
  const Vec3 goal = path->WorldPosition(target_);
  Vec3 to_goal = goal - position;
  const float distance = glm::length(to_goal);
  const float step = std::max(0.0f, movementSpeed) * engine().time().deltaTime;
  // Counting one step as reached prevents overshooting: 1.5 m/s over 0.1 s covers 0.15, more than
  // the default reach of 0.05. It also catches distance zero before the division below.
  if (distance <= std::max(reachDistance, step)) {
    t.SetPosition(goal);
    Arrive();
    return;
  }
  const Vec3 heading = to_goal / distance;
  t.SetPosition(position + heading * step);
  Vec3 facing = heading;
  if (keepUpright) facing.y = 0.0f;
  // An upright mover heading straight up or down has no direction left to face and keeps its
  // rotation.
  if (glm::dot(facing, facing) > 1e-6f) {
    const Quat wanted = math::LookRotation(glm::normalize(facing));
    t.SetRotation(rotationSpeed > 0.0f
                      ? math::RotateTowards(t.rotation(), wanted, rotationSpeed * engine().time().deltaTime)
                      : wanted);
  }
}

void WaypointMover::Arrive() {
  WaypointsHolder* path = waypointsHolder.get();
  const std::size_t reached = target_;
  last_reached_ = reached;
  const std::size_t count = path->size();
  // Decide the next target before calling out: the call may change the path or stop us.
  bool at_end = false;
  if (direction_ > 0 && reached + 1 >= count) at_end = true;
  if (direction_ < 0 && reached == 0) at_end = true;
  if (at_end) {
    switch (endMode) {
      case EndMode::Stop: finished_ = true; break;
      case EndMode::Loop: target_ = 0; break;
      case EndMode::PingPong:
        direction_ = -direction_;
        // With three points, reaching index 2 turns back to 1; a single point remains its own
        // target.
        target_ = count > 1 ? reached + direction_ : reached;
        break;
    }
  } else {
    target_ = reached + direction_;
  }
  if (finished_) inMove = false;
  else left_pending_ = true;
  // Copied, because the call may change the waypoints and leave a reference dangling.
  const std::string reach = path->waypoints[reached].reachCall;
  if (!reach.empty()) gameObject().SendMessage(reach);
}

}  // namespace platform
