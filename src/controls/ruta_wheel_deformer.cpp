#include "controls/ruta_wheel_deformer.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/math/vector.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/mesh.hpp"

namespace game {

void Ruta_Wheel_Deformer::Awake() {
  canUpdate = true;
  if (!wheelCollider) wheelCollider = GetComponent<platform::WheelCollider>();
  if (!rigid) rigid = gameObject().GetComponentInParent<platform::RigidBody>();
}

void Ruta_Wheel_Deformer::Update() {
  if (!canUpdate) return;
  canUpdate = false;
  StartRoutine(ReArm());
  Press();
}

platform::Routine Ruta_Wheel_Deformer::ReArm() {
  co_await platform::Seconds{updateDelay};
  canUpdate = true;
}

void Ruta_Wheel_Deformer::Press() {
  const platform::RigidBody* body = rigid.get();
  const platform::WheelCollider* wheel = wheelCollider.get();
  if (!body || !wheel) return;
  const float speed = platform::math::Magnitude(body->velocity());
  if (!(speed > kMinSpeed)) return;
  // Only a wheel on the ground leaves a rut, and only in ground that gives way.
  hit = wheel->isGrounded() ? wheel->GetGroundHit() : std::nullopt;
  if (!hit || !hit->collider) return;
  auto* ground = hit->collider->gameObject().GetComponent<platform::TerrainDeformer>();
  if (!ground) return;
  terrain = ground;
  // The tyre's width along its axle (the mesh's own x), whichever way the vehicle heads.
  float width = 0.0f;
  if (const platform::MeshRenderer* mesh = WheelMesh.get(); mesh && mesh->mesh()) {
    width = mesh->mesh()->bounds().size().x * mesh->transform().lossyScale().x;
  }
  ground->Deform(hit->point, width + widthMultiplier, speed / intensityDivide, updateTexture);
}

}  // namespace game
