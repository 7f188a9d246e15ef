#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "pools/i_pooled.hpp"

namespace platform {
class ParticleSystem;
}

namespace Orvik {

/// A pooled particle effect that gives itself back: its particles play on hand-out and stop on
/// take-back, and `TimeOut` seconds after it becomes active it returns to its pool.
class ParticleSystemRecycler : public platform::Behaviour, public IPooled {
 public:
  bool AutoPlay = true;
  /// Seconds from becoming active to being given back; 0 or less: never.
  float TimeOut = 0.0f;
  platform::Ref<platform::ParticleSystem> particles;

  void Awake() override;
  void OnEnable() override;
  void OnSpawn() override;
  void OnRecycle() override;

 private:
  platform::Routine GiveBackLater();
};

}  // namespace Orvik
