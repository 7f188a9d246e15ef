/*
 * Mirrors a camera's picture by installing a hook that flips its projection before each cull, and
 * removes the hook again when disabled.
 */
#include "cameras/cam_invert.hpp"

#include <glm/ext/matrix_transform.hpp>

#include "platform/engine/game_object.hpp"

namespace game {

platform::Mat4 CamInvert::Mirrored(const platform::Mat4& projection) {
  return projection * glm::scale(platform::Mat4(1.0f), platform::Vec3(-1.0f, 1.0f, 1.0f));
}

void CamInvert::Awake() {
  if (!cam) cam = GetComponent<platform::Camera>();
}

void CamInvert::OnEnable() {
  platform::Camera* camera = cam.get();
  if (!camera) return;
  // Flipping one axis reverses the winding of triangles, so the culled side must change with it.
  camera->invertCulling = true;
  camera->onPreCull = [](platform::Camera& c) {
    // Starts from the plain matrices each time; flipping the already flipped projection would undo
    // the mirror.
    c.ResetWorldToCameraMatrix();
    c.ResetProjectionMatrix();
    c.SetProjectionMatrix(Mirrored(c.projectionMatrix()));
  };
}

void CamInvert::OnDisable() {
  platform::Camera* camera = cam.get();
  if (!camera) return;
  camera->invertCulling = false;
  camera->onPreCull = nullptr;
  camera->ResetProjectionMatrix();
}

}  // namespace game
