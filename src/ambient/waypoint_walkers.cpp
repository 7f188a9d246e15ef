/*
 * Each frame picks a walker's animation from its waypoint mover: the moving state while it is
 * under way, the idle state otherwise. The same actions are registered by name, so a waypoint can
 * call them.
 */
#include "ambient/waypoint_walkers.hpp"

#include "platform/animation/animator.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/kits/waypoint_mover.hpp"

namespace game {

void WaypointWalker::Awake() {
  // A mover assigned beforehand is kept; the lookup only fills an empty one.
  if (!waypointMover) waypointMover = GetComponent<platform::WaypointMover>();
  anim = GetComponent<platform::Animator>();
  RegisterOperation("Move", [this] { Move(); });
  RegisterOperation("Idle", [this] { Idle(); });
  RegisterOperation("Run", [this] { Run(); });
}

void WaypointWalker::Update() {
  const platform::WaypointMover* mover = waypointMover.get();
  // A walker without a mover counts as standing.
  if (mover && mover->inMove) Move();
  else Idle();
}

void WaypointWalker::PlayState(const char* state) {
  platform::Animator* animator = anim.get();
  if (!animator || !animator->HasState(state)) return;
  // The state already playing goes on rather than starting over.
  if (animator->GetCurrentStateInfo().IsName(state)) return;
  animator->Play(state);
}

void WaypointWalker::Move() { PlayState(movingState()); }
void WaypointWalker::Idle() { PlayState(idleState()); }
void WaypointWalker::Run() { PlayState("run"); }

void SapiWalk::Awake() {
  // Finds the mover and animator and registers the shared actions, which this override would
  // otherwise drop.
  WaypointWalker::Awake();
  RegisterOperation("Hilang", [this] { Hilang(); });
}

void SapiWalk::Hilang() { gameObject().SetActive(false); }

}  // namespace game
