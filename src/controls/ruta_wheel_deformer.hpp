#pragma once

#include <optional>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/kits/terrain_deformer.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace game {

/// Presses ruts into deformable ground under a wheel: at most once per updateDelay seconds,
/// while the vehicle moves faster than 0.5 m/s and the wheel touches ground that has a
/// terrain deformation component (a dirt verge); a wheel in the air presses nothing.
class Ruta_Wheel_Deformer : public platform::Behaviour {
 public:
  template <typename T>
  using Ref = platform::Ref<T>;

  /// Whether the next frame may press (cleared for updateDelay after each try).
  bool canUpdate = true;
  /// The wheel's visible mesh: its width (along its axle) is the rut's width.
  Ref<platform::MeshRenderer> WheelMesh;
  float updateDelay = 0.1f;
  /// Added to the wheel's width.
  float widthMultiplier = 0.0f;
  /// The press's intensity is the speed divided by this.
  float intensityDivide = 10.0f;
  /// The ground pressed last (that of the wheel's contact).
  Ref<platform::TerrainDeformer> terrain;
  bool updateTexture = true;
  /// The last ground contact.
  std::optional<platform::WheelHit> hit;
  Ref<platform::WheelCollider> wheelCollider;
  /// The vehicle's body, found upward from the wheel.
  Ref<platform::RigidBody> rigid;

  /// Slowest speed (m/s) that presses ruts.
  static constexpr float kMinSpeed = 0.5f;

  void Awake() override;
  void Update() override;

 private:
  platform::Routine ReArm();
  void Press();
};

}  // namespace game
