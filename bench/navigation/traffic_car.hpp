#pragma once

#include "platform/engine/ref.hpp"
#include "platform/engine/template.hpp"

namespace platform {
class WaypointsHolder;
}

namespace pool_bench {

/// A traffic car as the pools hold it: a body, four wheels with meshes, head, brake and
/// indicator lamps, a front sensor, the car model with its rigid body and box collider,
/// a lane follower on `lane`, lamp and wheel behaviours: fifteen objects.
platform::Template TrafficCarTemplate(platform::Ref<platform::WaypointsHolder> lane);

}  // namespace pool_bench
