#pragma once

#include <memory>
#include <string>

#include "platform/animation/animator.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/kits/waypoint_mover.hpp"

namespace game {

/// What passengers and pedestrians share: a follower that walks them, an animator that shows
/// "walk" while it moves and the idle state while it waits, and special actions ("sit", "run")
/// that play until the animator is back in the idle state. The operations answer to their names
/// ("Move", "Idle", "Sit", "Run", "Hilang", "PlaySound"), so waypoints can call them.
class WalkerActor : public platform::Behaviour {
 public:
  template <typename T>
  using Ref = platform::Ref<T>;

  Ref<platform::WaypointMover> waypointMover;
  Ref<platform::Animator> anim;
  std::shared_ptr<const platform::AudioClip> sound;
  Ref<platform::AudioSource> source;
  bool inSpecialAction = false;

  /// Takes its animator and audio source, and the follower on its own object when none is set.
  void Awake() override;
  void Update() override;

  /// Plays "walk".
  void Move();
  /// Plays the idle state.
  void Idle();
  /// Enters a special action playing "sit".
  void Sit();
  /// Plays "run" (a special action for passengers).
  void Run();
  /// Deactivates its own object.
  void Hilang();
  /// Plays `sound` once on `source`.
  void PlaySound();

  const std::string& idleState() const { return idle_state_; }

 protected:
  WalkerActor(std::string idleState, bool runIsSpecial) : idle_state_(std::move(idleState)), run_is_special_(runIsSpecial) {}

 private:
  void Show(const char* state);
  void Special(const char* state);

  std::string idle_state_;
  bool run_is_special_;
  // The special state asked for, and whether the animator has been seen playing something
  // other than idle since: only then does a return to idle end the special action.
  std::string special_;
  bool special_seen_ = false;
};

/// A passenger: idle state "idle"; `Run` is a special action.
class PenumpangMover final : public WalkerActor {
 public:
  PenumpangMover() : WalkerActor("idle", true) {}
};

/// A pedestrian: idle state "idle1"; `Run` plays "run" without a special action, so walk or idle
/// replaces it on the next frame.
class CharacterWalk final : public WalkerActor {
 public:
  CharacterWalk() : WalkerActor("idle1", false) {}
};

}  // namespace game
