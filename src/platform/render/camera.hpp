#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/engine/behaviour.hpp"
#include "platform/math/vector.hpp"
#include "platform/render/texture.hpp"

namespace platform {

class Engine;

/// What a camera does with its area before drawing.
enum class CameraClear { Skybox, SolidColor, Depth, Nothing };

/// Part of the screen (or target texture), in fractions 0..1 from the bottom-left corner.
struct ViewportRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
};

/// A half-line from an origin along a unit direction.
struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};
};

/// Looks along its object's forward axis and draws what it sees into its viewport of
/// the screen, or into `targetTexture` (minimap, mirrors). Cameras draw in `depth` order.
class Camera : public Behaviour {
 public:
  /// Vertical field of view in degrees.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  /// Half the view height in world units, when orthographic.
  float orthographicSize = 5.0f;
  ViewportRect rect;
  /// Cameras with smaller depth draw first.
  float depth = 0.0f;
  CameraClear clearFlags = CameraClear::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  /// Layers drawn: bit n for layer n.
  std::uint32_t cullingMask = 0xffffffffu;
  /// Draws into this render target instead of the screen when set.
  std::shared_ptr<Texture> targetTexture;
  /// With a target texture: draws into it once every this many frames (the first frame it is
  /// listed included); the texture keeps its last picture in between. A map view seldom needs
  /// every frame. Below 1 counts as 1; a camera that draws to the screen draws every frame.
  int renderInterval = 1;
  /// Flips which triangle side is culled (for mirrored projections).
  bool invertCulling = false;
  /// Called by the renderer each frame just before it culls for this camera, once the aspect
  /// of the area drawn into is set (a mirror sets its flipped projection here).
  std::function<void(Camera&)> onPreCull;

  /// Width over height of the area last drawn into (16:9 until drawn).
  float aspect() const { return aspect_; }
  /// Sets the aspect ratio (the renderer does it each frame; non-positive values are ignored).
  void SetAspect(float aspect);

  /// The matrix from world space into this camera's view space (looking along -z, as GL does).
  Mat4 worldToCameraMatrix() const;
  /// The projection: the one set with SetProjectionMatrix, or the one of fov / size and clip planes.
  Mat4 projectionMatrix() const;
  /// Replaces the projection until ResetProjectionMatrix (mirrors flip it).
  void SetProjectionMatrix(const Mat4& projection) { custom_projection_ = projection; }
  /// Goes back to the projection of field of view (or size) and clip planes.
  void ResetProjectionMatrix() { custom_projection_.reset(); }
  /// Sets a view matrix that overrides the transform's.
  void SetWorldToCameraMatrix(const Mat4& view) { custom_view_ = view; }
  /// Goes back to the view of the transform.
  void ResetWorldToCameraMatrix() { custom_view_.reset(); }

  /// The ray from the camera through a point of its area, in pixels from the bottom-left
  /// corner of a surface of `surfaceSize` pixels.
  Ray ScreenPointToRay(const Vec2& pixel, const Vec2& surfaceSize) const;
  /// Where a world point lands: x, y in pixels from the bottom-left corner, z the distance in front.
  Vec3 WorldToScreenPoint(const Vec3& point, const Vec2& surfaceSize) const;

  /// The enabled camera of the object tagged "MainCamera", or nullptr.
  static Camera* Main(Engine& engine);

  /// Lists the camera for drawing while it is enabled and active.
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <typename T>
  friend class Registry;
  friend class RenderSystem;
  int registry_slot_ = -1;
  /// The frame it last drew into its target texture (none yet).
  std::optional<std::int64_t> last_drawn_frame_;
  float aspect_ = 16.0f / 9.0f;
  std::optional<Mat4> custom_projection_;
  std::optional<Mat4> custom_view_;
};

}  // namespace platform
