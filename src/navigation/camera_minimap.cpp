#include "navigation/camera_minimap.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/scalar.hpp"

namespace game {

void CameraMinimap::Start() { target = engine().FindWithTag("Player"); }

void CameraMinimap::Update() {
  // The vehicle is made by the drive controller; a camera that started before it looks again.
  if (!target) target = engine().FindWithTag("Player");
  const platform::GameObject* followed = target.get();
  if (!followed) return;
  // The heading alone: the map never tips or rolls with the vehicle.
  const platform::Vec3 forward = followed->transform().forward();
  const float yaw = std::abs(forward.x) + std::abs(forward.z) > 1e-6f
                        ? platform::math::kRad2Deg * std::atan2(forward.x, forward.z)
                        : followed->transform().eulerAngles().y;
  Follow(followed->transform().position(), yaw);
}

void CameraMinimap::Follow(const platform::Vec3& position, float yaw) {
  transform().SetPositionAndRotation(position + offset, platform::math::Euler(pitch, yaw, 0.0f));
}

void Arrow::Start() { transform().Rotate(platform::Vec3(0.0f, 180.0f, 0.0f)); }

}  // namespace game
