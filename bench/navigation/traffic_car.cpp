/*
 * Describes how to assemble a traffic car with its meshes, lamps, sensor and lane follower. The
 * meshes and materials are made once per template, and the stored function holds them, so the cars
 * it builds share them. Each call builds the drivable car first, because the wheel meshes attach
 * to its wheel colliders and the lamp behaviour looks up its rigid body. Afterwards the pool's
 * spawn and recycle hooks switch the lamps, while per-frame hooks work the brake lamps and turn
 * the wheels.
 */
#include "traffic_car.hpp"

#include <memory>

#include "platform/engine/engine.hpp"
#include "platform/kits/simple_car.hpp"
#include "platform/kits/waypoint_mover.hpp"
#include "platform/kits/waypoints_holder.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "pools/i_pooled.hpp"

namespace pool_bench {
namespace {

using platform::Color;
using platform::Vec3;

// Head lamps on while the car is out, brake lamps while it slows down.
class CarLamps final : public platform::Behaviour, public Orvik::IPooled {
 public:
  // The template assigns both lamp references after adding the component, so each use checks them
  // first.
  platform::Ref<platform::GameObject> headLamps;
  platform::Ref<platform::GameObject> brakeLamps;
  platform::Ref<platform::RigidBody> body;

  void Awake() override { body = GetComponent<platform::RigidBody>(); }
  void OnSpawn() override {
    if (headLamps) headLamps->SetActive(true);
  }
  // Turns off the brake lamps too, so a car recycled while slowing down does not come back with
  // them lit.
  void OnRecycle() override {
    if (headLamps) headLamps->SetActive(false);
    if (brakeLamps) brakeLamps->SetActive(false);
  }
  void Update() override {
    const platform::RigidBody* b = body.get();
    // Without a body the speed counts as zero, and the brake lamps go off.
    const float speed = b ? glm::length(b->velocity()) : 0.0f;
    // The limit is per frame, not per second: a drop from 10.00 to 9.98 counts as braking, one
    // from 10.00 to 9.995 does not.
    const bool braking = speed < last_speed_ - 0.01f;
    last_speed_ = speed;
    // Switches only on a change, so steady driving does not call SetActive every frame.
    if (brakeLamps && brakeLamps->activeSelf() != braking) brakeLamps->SetActive(braking);
  }

 private:
  float last_speed_ = 0.0f;
};

// Turns a wheel's mesh with its collider's rate.
class WheelSpin final : public platform::Behaviour {
 public:
  platform::Ref<platform::WheelCollider> wheel;
  void LateUpdate() override {
    // One turn per minute is 360 / 60 = 6 degrees per second: 100 rpm over 0.02 s adds 12 degrees.
    // Without a wheel the angle stays as it is.
    if (const platform::WheelCollider* w = wheel.get()) angle_ += w->rpm() * 6.0f * engine().time().deltaTime;
    transform().SetLocalEulerAngles({angle_, 0.0f, 0.0f});
  }

 private:
  float angle_ = 0.0f;
};

// Hears what enters the space in front of the car.
class FrontSensor final : public platform::Behaviour {
 public:
  // Counts up here and down on exit, so seen is the number of colliders inside while the two calls
  // stay paired.
  void OnTriggerEnter(platform::Collider& /*other*/) override { ++seen; }
  void OnTriggerExit(platform::Collider& /*other*/) override { --seen; }
  int seen = 0;
};

struct CarArt {
  std::shared_ptr<platform::Mesh> body;
  std::shared_ptr<platform::Mesh> wheel;
  std::shared_ptr<platform::Mesh> lamp;
  std::shared_ptr<platform::Material> paint;
  std::shared_ptr<platform::Material> rubber;
  std::shared_ptr<platform::Material> glass;
};

std::shared_ptr<const CarArt> MakeArt() {
  auto art = std::make_shared<CarArt>();
  art->body = platform::MeshBuilder()
                  .AddBox({0, 0.75f, 0}, {1.8f, 0.7f, 4.2f}, Color(0.8f, 0.1f, 0.1f, 1))
                  .AddBox({0, 1.3f, -0.3f}, {1.6f, 0.5f, 2.2f}, Color(0.8f, 0.1f, 0.1f, 1))
                  .Build("Traffic Car Body");
  // The cylinder lies along x, the axis WheelSpin turns about, so the mesh rolls around its axle.
  art->wheel = platform::MeshBuilder().AddCylinderX({0, 0, 0}, 0.33f, 0.25f, Color(0.1f, 0.1f, 0.1f, 1)).Build("Wheel");
  art->lamp = platform::MeshBuilder().AddBox({0, 0, 0}, {0.3f, 0.15f, 0.05f}).Build("Lamp");
  art->paint = std::make_shared<platform::Material>("Paint");
  art->rubber = std::make_shared<platform::Material>("Rubber");
  art->glass = std::make_shared<platform::Material>("Lamp Glass");
  return art;
}

platform::MeshRenderer* AddRenderer(platform::GameObject& object, const std::shared_ptr<platform::Mesh>& mesh,
                                    const std::shared_ptr<platform::Material>& material) {
  auto* renderer = object.AddComponent<platform::MeshRenderer>();
  renderer->SetMesh(mesh);
  renderer->SetSharedMaterial(material);
  return renderer;
}

// Places the lamp relative to its parent, so it moves and switches with it.
platform::GameObject* Lamp(platform::Engine& engine, const char* name, platform::Transform& parent, const Vec3& at,
                           const CarArt& art) {
  platform::GameObject* lamp = engine.CreateGameObject(name, &parent);
  lamp->transform().SetLocalPosition(at);
  AddRenderer(*lamp, art.lamp, art.glass);
  return lamp;
}

}  // namespace

platform::Template TrafficCarTemplate(platform::Ref<platform::WaypointsHolder> lane) {
  std::shared_ptr<const CarArt> art = MakeArt();
  // Captures by value: the function runs after this call has returned, and its copy of the pointer
  // keeps the art alive.
  return {"Traffic Car", [art, lane](platform::Engine& engine) {
            platform::GameObject* car = engine.CreateGameObject("Traffic Car");
            car->SetTag("Car");
            platform::Transform& root = car->transform();
            // Must come before the wheel search below, which would otherwise find nothing to hang
            // the meshes on.
            platform::SimpleCar::Build(*car);

            platform::GameObject* body = engine.CreateGameObject("Body", &root);
            AddRenderer(*body, art->body, art->paint);
            for (platform::WheelCollider* wheel : car->GetComponentsInChildren<platform::WheelCollider>(true)) {
              // As a child of the collider's object, the mesh follows the wheel and adds only its
              // own spin.
              platform::GameObject* mesh = engine.CreateGameObject("Wheel Mesh", &wheel->transform());
              AddRenderer(*mesh, art->wheel, art->rubber);
              mesh->AddComponent<WheelSpin>()->wheel = wheel;
            }

            // An empty parent for both head lamps, so one SetActive switches the pair. It starts
            // off and is lit by OnSpawn.
            platform::GameObject* head = engine.CreateGameObject("Lampu Depan", &root);
            Lamp(engine, "Lampu Depan L", head->transform(), {-0.6f, 0.8f, 2.1f}, *art);
            Lamp(engine, "Lampu Depan R", head->transform(), {0.6f, 0.8f, 2.1f}, *art);
            head->SetActive(false);
            platform::GameObject* brake = Lamp(engine, "Lampu Rem", root, {0.0f, 0.9f, -2.1f}, *art);
            brake->SetActive(false);

            platform::GameObject* sensor = engine.CreateGameObject("Sensor Depan", &root);
            // Centred 4 ahead with a length of 3, the volume spans 2.5 to 5.5, in front of the
            // head lamps at 2.1.
            sensor->transform().SetLocalPosition({0.0f, 0.8f, 4.0f});
            auto* volume = sensor->AddComponent<platform::BoxCollider>();
            volume->SetSize({1.6f, 1.0f, 3.0f});
            // A trigger reports overlaps without pushing anything; FrontSensor sits on the same
            // object to receive them.
            volume->SetIsTrigger(true);
            sensor->AddComponent<FrontSensor>();

            // Added once the rigid body exists, because Awake looks it up and keeps the result.
            auto* lamps = car->AddComponent<CarLamps>();
            lamps->headLamps = head;
            lamps->brakeLamps = brake;
            car->AddComponent<platform::WaypointMover>()->waypointsHolder = lane;
            return car;
          }};
}

}  // namespace pool_bench
