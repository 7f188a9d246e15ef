#pragma once

#include <memory>

#include "platform/engine/engine.hpp"
#include "platform/render/material.hpp"

namespace content {

/// The materials every tile shares (made once, kept in the asset cache): the textured ground,
/// the textured road, and one plain material for everything coloured by its vertices (kerbs,
/// rails, buildings, trees, sign panels). Loading a tile also gives the world a sky and a
/// distance haze when it has none yet.
struct TileLook {
  std::shared_ptr<platform::Material> ground;
  std::shared_ptr<platform::Material> road;
  std::shared_ptr<platform::Material> props;

  /// The shared tile materials of that engine.
  static TileLook Of(platform::Engine& engine);
};

}  // namespace content
