#pragma once

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "support/headless_engine.hpp"

namespace physics_test {

using testing_support::Journal;

/// Writes every trigger event it gets into a journal as "<label> <Hook> <other's name>".
class TriggerRecorder : public platform::Behaviour {
 public:
  TriggerRecorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  void OnTriggerEnter(platform::Collider& other) override { Note("Enter", other); }
  void OnTriggerStay(platform::Collider& other) override { Note("Stay", other); }
  void OnTriggerExit(platform::Collider& other) override { Note("Exit", other); }

 private:
  void Note(const char* what, platform::Collider& other) {
    journal_.push_back(label_ + " " + what + " " + other.name());
  }
  Journal& journal_;
  std::string label_;
};

/// A headless engine with helpers that build physics objects.
class PhysicsScene : public testing_support::HeadlessEngine {
 protected:
  platform::PhysicsWorld& world() { return platform::PhysicsWorld::Of(engine); }

  /// Runs whole physics steps (the engine's fixed step is 1/50 s, frames are 1/60 s).
  void Steps(int steps) {
    const double target = engine.time().fixedTime + steps * engine.time().fixedDeltaTime - 1e-6;
    while (engine.time().fixedTime < target) Step();
  }

  /// A static box whose top face is at y = 0.
  platform::GameObject* Ground(float size = 200.0f) {
    platform::GameObject* ground = engine.CreateGameObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<platform::BoxCollider>()->SetSize({size, 1, size});
    return ground;
  }

  /// A box with a collider (and a body of `mass` when mass > 0).
  platform::GameObject* Box(const std::string& name, const platform::Vec3& position, float mass = 1.0f,
                            const platform::Vec3& size = {1, 1, 1}) {
    platform::GameObject* box = engine.CreateGameObject(name);
    box->transform().SetPosition(position);
    if (mass > 0.0f) box->AddComponent<platform::RigidBody>()->SetMass(mass);
    box->AddComponent<platform::BoxCollider>()->SetSize(size);
    return box;
  }
};

}  // namespace physics_test
