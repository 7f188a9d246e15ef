#pragma once

#include <functional>
#include <memory>

#include "platform/engine/component.hpp"
#include "platform/math/vector.hpp"

namespace platform {

class Texture;
class TerrainCollider;

/// Deformable ground: presses ruts into the height-field of the terrain collider on the
/// same object and darkens the ground texture there. Only the touched samples and
/// pixels change; the collider is not rebuilt.
class TerrainDeformer final : public Component {
 public:
  /// Metres the ground sinks per unit of intensity at the centre of a press.
  float depthPerIntensity = 0.02f;
  /// Deepest a rut may get below the original ground, in metres.
  float maxDepth = 0.3f;
  /// The ground texture, stretched over the whole grid (may be empty).
  std::shared_ptr<Texture> groundTexture;
  /// Colour painted into ruts, blended by how deep the press was.
  Color rutColor{0.30f, 0.22f, 0.15f, 1.0f};
  /// Told which grid samples changed (inclusive ranges), so a terrain mesh can follow.
  std::function<void(int x0, int z0, int x1, int z1)> onHeightsChanged;

  void Awake() override;

  /// Lowers the ground around a world point: `width` across (metres), `intensity`
  /// scaling the depth; repaints the ground texture when `updateTexture`. Bad values do nothing.
  void Deform(const Vec3& worldPoint, float width, float intensity, bool updateTexture);

 private:
  void Paint(float u0, float v0, float u1, float v1, const Vec3& local, float radius, float strength);

  TerrainCollider* terrain_ = nullptr;
  std::vector<float> original_;
};

}  // namespace platform
