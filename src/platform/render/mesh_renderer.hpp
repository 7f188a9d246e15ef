#pragma once

#include <memory>

#include "platform/engine/behaviour.hpp"
#include "platform/render/bounds.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace platform {

/// Draws a mesh with a material at its object's transform, while enabled and active.
class MeshRenderer : public Behaviour {
 public:
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  /// The mesh drawn (shared with other renderers).
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  /// The material shared with other renderers (changes show on all of them).
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  /// Puts a shared material on the renderer (drops its own copy, if any).
  void SetSharedMaterial(std::shared_ptr<Material> material);
  /// This renderer's own copy of its material, made from the shared one on first use.
  std::shared_ptr<Material> material();
  /// Puts a material on this renderer (the same as SetSharedMaterial).
  void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

  /// The mesh's box in world space (an empty box at the object when there is no mesh).
  Bounds bounds() const;

  bool castShadows = true;
  bool receiveShadows = true;

  /// Lists the renderer for drawing while it is enabled and active.
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <typename T>
  friend class Registry;
  int registry_slot_ = -1;
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Material> material_;
  bool owns_material_ = false;
};

}  // namespace platform
