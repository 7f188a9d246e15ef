/*
 * Keeps the engine's list of 3D texts in step with each component's enabled state.
 */
#include "platform/render/text_mesh.hpp"

#include "platform/render/render_world.hpp"

namespace platform {

void TextMesh::OnEnable() { RenderWorld::Of(engine()).texts.Add(this); }
void TextMesh::OnDisable() { RenderWorld::Of(engine()).texts.Remove(this); }

}  // namespace platform
