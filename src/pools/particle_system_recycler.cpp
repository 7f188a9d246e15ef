#include "pools/particle_system_recycler.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/render/particle_system.hpp"
#include "pools/recycler_manager.hpp"

namespace Orvik {

void ParticleSystemRecycler::Awake() { particles = GetComponent<platform::ParticleSystem>(); }

void ParticleSystemRecycler::OnEnable() {
  // Deactivation stops the routine, so each hand-out starts a fresh wait.
  if (TimeOut > 0.0f) StartRoutine(GiveBackLater());
}

platform::Routine ParticleSystemRecycler::GiveBackLater() {
  co_await platform::Seconds{TimeOut};
  ObjectPoolingExtentions::Recycle(&gameObject());
}

void ParticleSystemRecycler::OnRecycle() {
  if (!particles) return;
  // Cleared as well as stopped: the copy waits at the origin, and its next hand-out is elsewhere.
  particles->Stop(true);
  for (platform::ParticleSystem* system : gameObject().GetComponentsInChildren<platform::ParticleSystem>(true)) system->Stop(true);
}

void ParticleSystemRecycler::OnSpawn() {
  if (!AutoPlay || !particles) return;
  particles->Play();
  for (platform::ParticleSystem* system : gameObject().GetComponentsInChildren<platform::ParticleSystem>(true)) system->Play();
}

}  // namespace Orvik
