#pragma once

#include <vector>

#include "platform/engine/template.hpp"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace content {

/// The collision layer of road vehicles, traffic cars and the player's alike: the one the
/// traffic spawner's free-space test looks at.
inline constexpr int kVehicleLayer = 15;

/// The fifteen traffic car templates, "Car1" to "Car15" in order: saloons and hatchbacks
/// (1 to 10), a pick-up (11), vans, small trucks and buses (12 to 15). Each carries the tag
/// "Car", a rigid body, a box collider, the simple car model with four wheels, and a horn sensor.
std::vector<platform::Template> TrafficCarTemplates();

/// Puts an object and everything below it on `layer`.
void SetLayerRecursive(platform::GameObject& object, int layer);

/// The pools of traffic cars ("Car1" … "Car15") on a new object of the drive scene.
void BuildTrafficPools(platform::Engine& engine);

}  // namespace content
