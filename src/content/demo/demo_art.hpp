#pragma once

#include <memory>

#include "platform/render/mesh.hpp"
#include "platform/render/texture.hpp"

namespace content {

/// Grass-green squares with lighter seams, for the demo ground.
std::shared_ptr<platform::Texture> MakeGroundTexture();
/// Wooden crate planks, for the lit box.
std::shared_ptr<platform::Texture> MakeCrateTexture();
/// Horizontal light bars on black: an emission sheet of 1 × 4 frames.
std::shared_ptr<platform::Texture> MakeStripeSheet();
/// A small bus: body, window band, bumpers and four wheels, its length along z, wheels on y = 0.
std::shared_ptr<platform::Mesh> MakeBusMesh();

}  // namespace content
