/*
 * Turns a camera's pose, lens settings and viewport into view and projection matrices, and maps
 * between surface pixels and world points with them. Both mappings go through the same two matrix
 * methods, so an overridden view or projection changes them too. Enabling a camera lists it in the
 * engine's RenderWorld, which is where the main camera is looked up.
 */
#include "platform/render/camera.hpp"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "platform/engine/engine.hpp"
#include "platform/render/render_world.hpp"

namespace platform {

void Camera::SetAspect(float aspect) {
  // A zero-sized surface can give an infinite or NaN ratio; the last good one then stays.
  if (aspect > 0.0f && std::isfinite(aspect)) aspect_ = aspect;
}

Mat4 Camera::worldToCameraMatrix() const {
  if (custom_view_) return *custom_view_;
  const Transform& t = transform();
  // Our forward is +z; GL's view looks along -z, so z is mirrored after the inverse pose.
  const Mat4 inverse_pose = glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(Mat4(1.0f), -t.position());
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * inverse_pose;
}

Mat4 Camera::projectionMatrix() const {
  if (custom_projection_) return *custom_projection_;
  const float n = std::max(nearClipPlane, 1e-4f);
  // Both projections divide by far minus near: near 0.3 with far 0.1 gives far 0.301.
  const float f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) {
    const float h = orthographicSize;
    return glm::ortho(-h * aspect_, h * aspect_, -h, h, n, f);
  }
  return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect_, n, f);
}

Ray Camera::ScreenPointToRay(const Vec2& pixel, const Vec2& surfaceSize) const {
  const Vec2 origin(rect.x * surfaceSize.x, rect.y * surfaceSize.y);
  const Vec2 size(std::max(1.0f, rect.width * surfaceSize.x), std::max(1.0f, rect.height * surfaceSize.y));
  // With x and width 0.5 on an 800-pixel-wide surface, pixel 600 gives (600 - 400) / 400 * 2 - 1 =
  // 0, the viewport's middle.
  const Vec2 ndc = (pixel - origin) / size * 2.0f - 1.0f;
  const Mat4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  // Depth -1 is GL's near plane, so the ray starts there, not at the camera's position.
  Vec4 near_point = inverse * Vec4(ndc, -1.0f, 1.0f);
  Vec4 far_point = inverse * Vec4(ndc, 1.0f, 1.0f);
  near_point /= near_point.w;
  far_point /= far_point.w;
  return Ray{Vec3(near_point), glm::normalize(Vec3(far_point - near_point))};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& point, const Vec2& surfaceSize) const {
  const Vec4 view = worldToCameraMatrix() * Vec4(point, 1.0f);
  const Vec4 clip = projectionMatrix() * view;
  // A w near zero cannot be divided by; such a point lands at the viewport's centre.
  const Vec2 ndc = std::abs(clip.w) > 1e-6f ? Vec2(clip) / clip.w : Vec2(0.0f);
  const Vec2 origin(rect.x * surfaceSize.x, rect.y * surfaceSize.y);
  const Vec2 size(rect.width * surfaceSize.x, rect.height * surfaceSize.y);
  const Vec2 pixel = origin + (ndc * 0.5f + 0.5f) * size;
  // View z is negative ahead, so -5 becomes distance 5; a negative result means the point is
  // behind.
  return Vec3(pixel, -view.z);
}

Camera* Camera::Main(Engine& engine) {
  for (Camera* camera : RenderWorld::Of(engine).cameras.items()) {
    if (camera->CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

void Camera::OnEnable() { RenderWorld::Of(engine()).cameras.Add(this); }
void Camera::OnDisable() { RenderWorld::Of(engine()).cameras.Remove(this); }

}  // namespace platform
