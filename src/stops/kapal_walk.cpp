/*
 * Runs the ferry's ramps, sounds and release of the vehicle. Awake registers the operations by
 * name; Carry freezes the vehicle's body for the crossing, and BukaPintu undoes that, detaching
 * the vehicle and counting the crossing.
 */
#include "stops/kapal_walk.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/transform.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/rigid_body.hpp"
#include "stops/stop_stats.hpp"

namespace game {
namespace {

// A missing animator or state is skipped, so a ferry without ramp animations still works.
void PlayState(platform::Animator* animator, const char* state) {
  if (animator && animator->HasState(state)) animator->Play(state);
}

}  // namespace

void KapalWalk::Awake() {
  if (!player) player = engine().FindWithTag("Player");
  RegisterOperation("TutupPintu", [this] { TutupPintu(); });
  RegisterOperation("BukaPintu", [this] { BukaPintu(); });
  RegisterOperation("ferryHorn", [this] { ferryHorn(); });
  PlayState(animPintuBelakang.get(), "Buka");
}

void KapalWalk::Horn() {
  if (platform::AudioSource* source = audioSource.get(); source && hornClip) source->PlayOneShot(hornClip);
}

void KapalWalk::TutupPintu() {
  PlayState(animPintuBelakang.get(), "Tutup");
  if (platform::AudioSource* source = audioSource.get()) source->Play();
  Horn();
}

void KapalWalk::ferryHorn() { Horn(); }

void KapalWalk::BukaPintu() {
  PlayState(animPintuDepan.get(), "Buka");
  if (platform::AudioSource* source = audioSource.get()) source->Stop();
  Horn();
  if (!player) player = engine().FindWithTag("Player");
  platform::GameObject* vehicle = player.get();
  if (!vehicle) return;
  // Read before the detach below, after which it would be false in every case.
  const bool carried = vehicle->transform().IsChildOf(transform());
  vehicle->transform().SetParent(nullptr, true);
  // Back into the drive scene ("Play", or wherever the drive controller lives), so that
  // unloading the ferry's tile leaves the vehicle be.
  platform::Scene* play = engine().scenes().GetSceneByName("Play");
  // With no scene named "Play", the one holding the object tagged "GameController" is used; with
  // neither, the vehicle stays in its scene.
  if (!play) {
    if (platform::GameObject* controller = engine().FindWithTag("GameController")) play = controller->scene();
  }
  if (play) engine().scenes().MoveGameObjectToScene(*vehicle, *play);
  // A vehicle that was not aboard keeps its pose and motion, and no crossing is counted.
  if (!carried) return;
  // Set down level, facing the way the boat faced it, and handed back to the physics at rest.
  const platform::Vec3 forward = platform::math::Rotate(vehicle->transform().rotation(), platform::Vec3(0.0f, 0.0f, 1.0f));
  // Dropping y keeps the heading and removes the tilt: forward (0, -0.2, 0.98) becomes (0, 0,
  // 0.98). A vehicle pointing straight up or down has no heading, so its rotation is kept.
  if (std::abs(forward.x) + std::abs(forward.z) > 1e-4f) {
    vehicle->transform().SetRotation(platform::math::LookRotation(platform::Vec3(forward.x, 0.0f, forward.z)));
  }
  if (auto* body = vehicle->GetComponent<platform::RigidBody>()) {
    body->SetIsKinematic(false);
    body->SetVelocity(platform::Vec3(0.0f));
    body->SetAngularVelocity(platform::Vec3(0.0f));
    body->WakeUp();
  }
  ++StopStats::Of(engine()).ferryCrossings;
}

bool KapalWalk::Aboard(const platform::GameObject& vehicle) {
  // Climbs through all ancestors, so a vehicle attached to a nested part of the ferry counts too.
  for (const platform::Transform* up = vehicle.transform().parent(); up; up = up->parent()) {
    if (up->gameObject().GetComponent<KapalWalk>()) return true;
  }
  return false;
}

void KapalWalk::Carry(platform::GameObject& vehicle) {
  if (auto* body = vehicle.GetComponent<platform::RigidBody>()) {
    body->SetVelocity(platform::Vec3(0.0f));
    body->SetAngularVelocity(platform::Vec3(0.0f));
    // Stays kinematic until BukaPintu finds the vehicle under its ferry and switches it back.
    body->SetIsKinematic(true);
  }
}

}  // namespace game
