#include "cameras/camera_mode.hpp"

#include <cmath>

#include <glm/geometric.hpp>

namespace game {

float HeadingYaw(const platform::Transform& target) {
  const platform::Vec3 forward = target.forward();
  // Pointing straight up or down it has no heading on the ground; its Euler yaw will do.
  if (forward.x * forward.x + forward.z * forward.z < 1e-6f) return target.eulerAngles().y;
  return std::atan2(forward.x, forward.z) * 57.29578f;
}

}  // namespace game
