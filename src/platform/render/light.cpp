/*
 * Enters the light in its engine's render world when enabled, removes it when disabled.
 */
#include "platform/render/light.hpp"

#include "platform/render/render_world.hpp"

namespace platform {

void Light::OnEnable() { RenderWorld::Of(engine()).lights.Add(this); }
void Light::OnDisable() { RenderWorld::Of(engine()).lights.Remove(this); }

}  // namespace platform
