/*
 * Enters the line in its engine's render world when enabled, removes it when disabled.
 */
#include "platform/render/line_renderer.hpp"

#include "platform/render/render_world.hpp"

namespace platform {

void LineRenderer::OnEnable() { RenderWorld::Of(engine()).lines.Add(this); }
void LineRenderer::OnDisable() { RenderWorld::Of(engine()).lines.Remove(this); }

}  // namespace platform
