#pragma once

#include <memory>

#include "platform/engine/engine.hpp"
#include "platform/render/texture.hpp"

namespace content {

/// The resource name of the steering-wheel picture.
inline constexpr const char* kSteeringWheelSprite = "Controls/Setir";

/// A steering wheel seen from the driver's seat: a dark rim with a grip highlight, three
/// spokes, a hub and a red mark at the top so its turn shows; transparent around it.
std::shared_ptr<platform::Texture> MakeSteeringWheelTexture(int size = 256);

/// Registers the steering-wheel picture under kSteeringWheelSprite (made on first use).
void RegisterSteeringWheelArt(platform::Engine& engine);

}  // namespace content
