#pragma once

#include "platform/engine/component.hpp"

namespace platform {

class WheelCollider;

/// Marks the colliders of its object as road surface: a wheel standing on one of them is on the
/// road. Everything else (land, shoulders, kerbless verges, buildings) is off it.
class RoadSurface final : public Component {};

/// Whether the wheel touched a road surface in the last physics step.
bool IsOnRoadSurface(const WheelCollider& wheel);

}  // namespace platform
