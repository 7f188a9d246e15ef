#pragma once

#include <string_view>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class Animator;
class AudioSource;
class Collider;
class GameObject;
}  // namespace platform

namespace game {

/// Tags of the trigger zones on either side of a level crossing.
inline constexpr std::string_view kKACloseTag = "KAclose";
inline constexpr std::string_view kKAOpenTag = "KAopen";
/// Animation states of a barrier: arm down, arm up.
inline constexpr std::string_view kPalangCloseState = "KAclose";
inline constexpr std::string_view kPalangOpenState = "KAopen";

/// On a train: lowers and raises the barriers of the level crossings it passes. A crossing is an
/// object whose children 1 and 2 are its barriers (each with an Animator; the first carries the
/// warning sound) and child 3 its sensor (active while closed); its "KAclose" and "KAopen" zones
/// are children of it too. Going forward the train meets "KAclose" before the crossing and
/// "KAopen" after it; on the way back the roles swap.
class KAManager : public platform::Behaviour {
 public:
  /// The crossing last closed going forward: the parent of the "KAclose" zone entered.
  platform::Ref<platform::GameObject> Parent;
  /// The "KAclose" zone last entered going forward.
  platform::Ref<platform::GameObject> Tanda;
  /// The sensor and barriers of the crossing worked last.
  platform::Ref<platform::GameObject> Sensor;
  platform::Ref<platform::GameObject> Palang1;
  platform::Ref<platform::GameObject> Palang2;
  /// Direction of travel: true = forward (meets "KAclose" before the crossing).
  bool Maju = true;
  platform::Ref<platform::Animator> animPintu1;
  platform::Ref<platform::Animator> animPintu2;
  /// The warning sound, taken from Palang1 when closing.
  platform::Ref<platform::AudioSource> audioSource;

  /// A "KAclose" or "KAopen" zone entered: closes or opens that zone's crossing, as the direction says.
  void OnTriggerEnter(platform::Collider& other) override;
  /// Leaving "KAclose" makes the direction forward, leaving "KAopen" backward.
  void OnTriggerExit(platform::Collider& other) override;

 private:
  /// Takes the barriers, sensor and sound of the zone's own crossing; a zone that is no child of
  /// a crossing keeps the crossing worked last (with a warning). False when there is none.
  bool TakeCrossingOf(platform::GameObject& zone);
  void Close();
  void Open();
};

}  // namespace game
