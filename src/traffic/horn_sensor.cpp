#include "traffic/horn_sensor.hpp"

#include <algorithm>
#include <array>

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
  std::array<platform::PhysicsWorld::Ray, 3> rays;
  for (std::size_t i = 0; i < rays.size(); ++i) {
    rotate = kPairs[i][0];
    posisi = kPairs[i][1];
    rays[i] = {from->TransformPoint(platform::Vec3(posisi, 0.0f, 0.0f)),
               from->TransformDirection(platform::Vec3(rotate, 0.0f, lentgh))};
  }
  // The first ray that catches something nearer than 8 sounds the horn; the wait it starts
  // keeps the others quiet.
  const auto hit = physics.RaycastFirst(rays, std::min(lentgh, 8.0f), filter);
  if (hit && hit->distance < 8.0f) {
    waitingTime = platform::math::DefaultRandom().Range(2.0f, 5.0f);
    ++honks;
    if (platform::AudioSource* source = horn.get()) source->Play();
  }
}

}  // namespace game
