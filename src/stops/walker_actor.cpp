#include "stops/walker_actor.hpp"

#include "platform/engine/game_object.hpp"

namespace game {
namespace {
// How long the walk and idle states blend into each other, in seconds.
constexpr float kBlendSeconds = 0.2f;
}  // namespace

void WalkerActor::Awake() {
  if (!anim) anim = gameObject().GetComponentInChildren<platform::Animator>(true);
  if (!waypointMover) waypointMover = gameObject().GetComponent<platform::WaypointMover>();
  if (!source) source = gameObject().GetComponent<platform::AudioSource>();
  RegisterOperation("Move", [this] { Move(); });
  RegisterOperation("Idle", [this] { Idle(); });
  RegisterOperation("Sit", [this] { Sit(); });
  RegisterOperation("Run", [this] { Run(); });
  RegisterOperation("Hilang", [this] { Hilang(); });
  RegisterOperation("PlaySound", [this] { PlaySound(); });
}

void WalkerActor::Update() {
  platform::Animator* animator = anim.get();
  if (inSpecialAction) {
    if (!animator) {
      inSpecialAction = false;
      return;
    }
    if (!animator->GetCurrentStateInfo(0).IsName(idle_state_)) {
      special_seen_ = true;
    } else if (special_seen_) {
      inSpecialAction = false;
    } else {
      // Still idle from before the request: show the special state rather than end it unseen.
      animator->Play(special_);
    }
    return;
  }
  const platform::WaypointMover* follower = waypointMover.get();
  Show(follower && follower->inMove ? "walk" : idle_state_.c_str());
}

void WalkerActor::Move() { Show("walk"); }

void WalkerActor::Idle() { Show(idle_state_.c_str()); }

void WalkerActor::Sit() { Special("sit"); }

void WalkerActor::Run() {
  if (run_is_special_) {
    Special("run");
  } else {
    Show("run");
  }
}

void WalkerActor::Hilang() { gameObject().SetActive(false); }

void WalkerActor::PlaySound() {
  if (platform::AudioSource* s = source.get(); s && sound) s->PlayOneShot(sound);
}

void WalkerActor::Show(const char* state) {
  platform::Animator* animator = anim.get();
  // Asked every frame: only a change of state starts a blend (a blend restarted each frame would hold the pose).
  if (!animator || animator->GetCurrentStateInfo(0).IsName(state) || !animator->HasState(state)) return;
  animator->CrossFade(state, kBlendSeconds);
}

void WalkerActor::Special(const char* state) {
  platform::Animator* animator = anim.get();
  // A figure without that state just goes on walking or waiting.
  if (!animator || !animator->HasState(state)) return;
  inSpecialAction = true;
  special_ = state;
  special_seen_ = false;
  animator->Play(state);
}

}  // namespace game
