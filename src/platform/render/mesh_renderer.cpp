/*
 * Ties a mesh and a material to an object and lists the renderer in the render world while
 * enabled. The material stays shared until material() is called, which swaps in a private copy.
 */
#include "platform/render/mesh_renderer.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/render/render_world.hpp"

namespace platform {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // Makes the next material() call copy again, leaving the shared one unchanged.
  owns_material_ = false;
}

std::shared_ptr<Material> MeshRenderer::material() {
  if (!owns_material_) {
    material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    owns_material_ = true;
  }
  return material_;
}

Bounds MeshRenderer::bounds() const {
  const Mat4& m = transform().localToWorldMatrix();
  if (!mesh_) {
    // The matrix's fourth column is the object's world position.
    const Vec3 p(m[3]);
    return Bounds{p, p};
  }
  return mesh_->bounds().Transformed(m);
}

void MeshRenderer::OnEnable() { RenderWorld::Of(engine()).renderers.Add(this); }
void MeshRenderer::OnDisable() { RenderWorld::Of(engine()).renderers.Remove(this); }

}  // namespace platform
