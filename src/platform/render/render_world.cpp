#include "platform/render/render_world.hpp"

#include <memory>

#include "platform/engine/engine.hpp"

namespace platform {

RenderWorld& RenderWorld::Of(Engine& engine) {
  return *engine.assets().GetOrCreate<RenderWorld>("RenderWorld", [] { return std::make_shared<RenderWorld>(); });
}

}  // namespace platform
