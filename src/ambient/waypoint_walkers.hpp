#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class Animator;
class WaypointMover;
}  // namespace platform

namespace game {

/// A walker along an authored path (a cow, a cyclist): while its waypoint follower moves it plays
/// its moving state, otherwise its idle state. Waypoints reach `Move`, `Idle`, `Run` (and, for a
/// cow, `Hilang`) by name.
class WaypointWalker : public platform::Behaviour {
 public:
  platform::Ref<platform::WaypointMover> waypointMover;
  platform::Ref<platform::Animator> anim;

  void Move();
  void Idle();
  void Run();

  void Awake() override;
  void Update() override;

 protected:
  virtual const char* movingState() const = 0;
  virtual const char* idleState() const = 0;

 private:
  void PlayState(const char* state);
};

/// A cow walking to graze: "walk" on the way, "eat" while standing.
class SapiWalk final : public WaypointWalker {
 public:
  /// Takes the cow out of the world (a path's last waypoint may call it).
  void Hilang();
  void Awake() override;

 protected:
  const char* movingState() const override { return "walk"; }
  const char* idleState() const override { return "eat"; }
};

/// A cyclist: "Take 001" (pedalling) on the way, "idle1" while stopped.
class BicycleRun final : public WaypointWalker {
 protected:
  const char* movingState() const override { return "Take 001"; }
  const char* idleState() const override { return "idle1"; }
};

}  // namespace game
