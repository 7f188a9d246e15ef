#pragma once

#include <memory>

#include "platform/animation/animator.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

namespace game {

/// The ferry: its follower carries it, and the player's vehicle on it, from one landing to the
/// other; its waypoints call "TutupPintu" (rear ramp up, engine on, horn) as it sets off,
/// "ferryHorn" on the way and "BukaPintu" at the far landing, where it lets the vehicle go.
class KapalWalk : public platform::Behaviour {
 public:
  template <typename T>
  using Ref = platform::Ref<T>;

  /// The player's vehicle (the object tagged "Player", found at creation or when first needed).
  Ref<platform::GameObject> player;
  /// The ferry's engine sound, looping while it crosses.
  Ref<platform::AudioSource> audioSource;
  std::shared_ptr<const platform::AudioClip> hornClip;
  Ref<platform::Animator> animPintuBelakang;
  Ref<platform::Animator> animPintuDepan;

  /// Finds the player and opens the rear ramp so the vehicle can drive aboard.
  void Awake() override;

  /// Rear ramp up ("Tutup"), the engine sound on, the horn once.
  void TutupPintu();
  /// Front ramp down ("Buka"), the engine sound off, the horn once, and the vehicle let go: no
  /// parent, back in "Play", upright and free to drive again.
  void BukaPintu();
  /// The horn once.
  void ferryHorn();

  /// Whether `vehicle` rides on a ferry (attached under one).
  static bool Aboard(const platform::GameObject& vehicle);
  /// Holds `vehicle` still on the ferry it was just attached to: its body follows the boat
  /// rather than the physics until BukaPintu lets it go.
  static void Carry(platform::GameObject& vehicle);

 private:
  void Horn();
};

}  // namespace game
