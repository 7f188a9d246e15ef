#include "traffic/horn_sensor.hpp"

#include <algorithm>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/math/random.hpp"
#include "platform/physics/physics_world.hpp"

namespace game {

void hornSensor::Update() {
  // The wait runs down in game time, so the horn can sound again after it.
  if (waitingTime > 0.0f) waitingTime = std::max(0.0f, waitingTime - engine().time().deltaTime);
  const platform::Transform* from = raycastPoint.get();
  // While the wait runs the horn cannot sound: no need to look.
  if (!from || waitingTime > 0.0f) return;
  auto& physics = platform::PhysicsWorld::Of(engine());
  platform::QueryFilter filter;
  filter.layerMask = layerMask;
  filter.triggers = platform::QueryTriggers::Ignore;
  filter.ignoreRoot = &transform();
  constexpr float kPairs[3][2] = {{-1.0f, -1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
  for (const auto& pair : kPairs) {
    rotate = pair[0];
    posisi = pair[1];
    const platform::Vec3 origin = from->TransformPoint(platform::Vec3(posisi, 0.0f, 0.0f));
    const platform::Vec3 direction = from->TransformDirection(platform::Vec3(rotate, 0.0f, lentgh));
    const auto hit = physics.Raycast(origin, direction, lentgh, filter);
    if (hit && hit->distance < 8.0f && waitingTime == 0.0f) {
      waitingTime = platform::math::DefaultRandom().Range(2.0f, 5.0f);
      ++honks;
      if (platform::AudioSource* source = horn.get()) source->Play();
    }
  }
}

}  // namespace game
