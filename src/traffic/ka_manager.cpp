/*
 * Works the barriers of level crossings from the trigger zones a train enters and leaves. Entering
 * a zone first points the shared barrier, animator and sensor references at a crossing, and only
 * then do Close or Open act on them. Leaving a zone sets the direction, which decides what the
 * next zone entered does. Going forward, for example, KAopen opens the crossing and clears Maju on
 * exit, so entering KAopen again on the way back closes it.
 */
#include "traffic/ka_manager.hpp"

#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"

namespace game {
namespace {

constexpr std::size_t kPalang1Child = 1;
constexpr std::size_t kPalang2Child = 2;
constexpr std::size_t kSensorChild = 3;

platform::GameObject* Child(platform::GameObject& crossing, std::size_t index) {
  platform::Transform* child = crossing.transform().GetChild(index);
  return child ? &child->gameObject() : nullptr;
}

// A crossing has its two barriers, each with an animator, and its sensor at children 1 to 3.
bool IsCrossing(platform::GameObject& object) {
  platform::GameObject* first = Child(object, kPalang1Child);
  platform::GameObject* second = Child(object, kPalang2Child);
  return first && second && Child(object, kSensorChild) && first->GetComponent<platform::Animator>() &&
         second->GetComponent<platform::Animator>();
}

// Plays a barrier's state unless it plays it already (a second close leaves a lowering arm be).
void PlayState(platform::Animator* animator, std::string_view state) {
  if (!animator) return;
  if (animator->GetCurrentStateInfo().IsName(state)) return;
  animator->Play(state);
}

}  // namespace

void KAManager::OnTriggerEnter(platform::Collider& other) {
  platform::GameObject& zone = other.gameObject();
  const bool closing_zone = zone.CompareTag(kKACloseTag);
  const bool opening_zone = zone.CompareTag(kKAOpenTag);
  if (!closing_zone && !opening_zone) return;
  if (Maju) {
    if (closing_zone) {
      // Parent and Tanda change only for a zone that belongs to a real crossing. When
      // TakeCrossingOf falls back to the crossing worked last, they keep their earlier values.
      platform::Transform* parent = zone.transform().parent();
      if (parent && IsCrossing(parent->gameObject())) {
        Parent = &parent->gameObject();
        Tanda = &zone;
      }
      if (TakeCrossingOf(zone)) Close();
    }
    if (opening_zone && TakeCrossingOf(zone)) Open();
    return;
  }
  if (opening_zone && TakeCrossingOf(zone)) Close();
  if (closing_zone && TakeCrossingOf(zone)) Open();
}

void KAManager::OnTriggerExit(platform::Collider& other) {
  const platform::GameObject& zone = other.gameObject();
  if (zone.CompareTag(kKACloseTag)) Maju = true;
  else if (zone.CompareTag(kKAOpenTag)) Maju = false;
}

// Every zone works its own crossing: a train that passes two crossings would otherwise open,
// on its way back, the one it closed last instead of the one it is at.
bool KAManager::TakeCrossingOf(platform::GameObject& zone) {
  platform::Transform* parent = zone.transform().parent();
  if (parent && IsCrossing(parent->gameObject())) {
    platform::GameObject& crossing = parent->gameObject();
    Palang1 = Child(crossing, kPalang1Child);
    Palang2 = Child(crossing, kPalang2Child);
    Sensor = Child(crossing, kSensorChild);
    // IsCrossing has just found all three children and both animators, so the barriers can be
    // dereferenced here without a null check.
    animPintu1 = Palang1->GetComponent<platform::Animator>();
    animPintu2 = Palang2->GetComponent<platform::Animator>();
    return true;
  }
  platform::Log::Warning("KAManager on '{}': zone '{}' is not a child of a level crossing (barriers with animators at "
                         "children 1 and 2, the sensor at 3); the crossing worked last is used",
                         gameObject().name(), zone.name());
  // One surviving reference is enough to go on, which is why Close and Open test each one before
  // using it.
  return animPintu1 || animPintu2 || Sensor;
}

void KAManager::Close() {
  PlayState(animPintu1.get(), kPalangCloseState);
  PlayState(animPintu2.get(), kPalangCloseState);
  if (platform::GameObject* first = Palang1.get()) audioSource = first->GetComponent<platform::AudioSource>();
  // A second close while the warning is sounding lets it run on instead of starting it again.
  if (platform::AudioSource* sound = audioSource.get(); sound && !sound->isPlaying()) sound->Play();
  if (platform::GameObject* sensor = Sensor.get()) sensor->SetActive(true);
}

void KAManager::Open() {
  PlayState(animPintu1.get(), kPalangOpenState);
  PlayState(animPintu2.get(), kPalangOpenState);
  // The source is fetched again from the barrier now selected, so the sound stopped is that of
  // this crossing and not of another one closed since.
  if (platform::GameObject* first = Palang1.get()) audioSource = first->GetComponent<platform::AudioSource>();
  if (platform::AudioSource* sound = audioSource.get()) sound->Stop();
  if (platform::GameObject* sensor = Sensor.get()) sensor->SetActive(false);
}

}  // namespace game
