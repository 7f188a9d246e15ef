#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/render/camera.hpp"

namespace game {

/// Makes its camera draw a mirror image (mirror cameras): the projection is flipped left to right
/// before the camera culls, and the culled triangle side is swapped while it draws.
class CamInvert : public platform::Behaviour {
 public:
  /// The mirror camera (its own object's camera when left empty).
  platform::Ref<platform::Camera> cam;

  /// The camera's projection for this frame: `projection` × scale(−1, 1, 1).
  static platform::Mat4 Mirrored(const platform::Mat4& projection);

  /// Takes the object's camera when none was set.
  void Awake() override;
  /// Starts mirroring.
  void OnEnable() override;
  /// Gives the camera its plain projection and culling back.
  void OnDisable() override;
};

}  // namespace game
