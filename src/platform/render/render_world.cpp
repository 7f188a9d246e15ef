/*
 * Looks up an engine's shared drawing lists under a fixed key in its asset cache, creating them
 * when absent.
 */
#include "platform/render/render_world.hpp"

#include <memory>

#include "platform/engine/engine.hpp"

namespace platform {

RenderWorld& RenderWorld::Of(Engine& engine) {
  if (RenderWorld* world = engine.assets().Peek<RenderWorld>("RenderWorld")) return *world;
  return *engine.assets().GetOrCreate<RenderWorld>("RenderWorld", [] { return std::make_shared<RenderWorld>(); });
}

}  // namespace platform
