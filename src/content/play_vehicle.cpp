/*
 * Supplies the drive's vehicles as templates, here a single bus. Running the template makes a
 * tagged root with the driving, sound, spawn and input components, and a child object that holds
 * the visible body.
 */
#include "content/play_vehicle.hpp"

#include "controls/car_input.hpp"
#include "drive/spawn_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/kits/vehicle_audio.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/math/color.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace content {

std::vector<platform::Template> PlayVehicleTemplates() {
  platform::Template bus{"Bus", [](platform::Engine& engine) {
                           platform::GameObject* root = engine.CreateGameObject("Bus");
                           root->SetTag("Player");
                           root->AddComponent<platform::VehicleController>("bus");
                           root->AddComponent<platform::VehicleAudio>();
                           root->AddComponent<game::SpawnManager>();
                           root->AddComponent<game::CarInput>();
                           // The mesh sits on a child, so the look can be replaced without
                           // touching the components on the root.
                           platform::GameObject* body = engine.CreateGameObject("Body", &root->transform());
                           auto* renderer = body->AddComponent<platform::MeshRenderer>();
                           renderer->SetMesh(platform::MeshBuilder()
                                                 .AddBox(platform::Vec3(0.0f, 1.95f, 0.0f), platform::Vec3(2.5f, 2.8f, 11.5f))
                                                 .Build("Play/BusBody"));
                           // The paint is looked up by name and made only if absent, so buses from
                           // the same asset store share one material. Recolouring it would change
                           // them all.
                           auto material = engine.assets().GetOrCreate<platform::Material>("Play/BusPaint", [] {
                             auto paint = std::make_shared<platform::Material>("BusPaint");
                             paint->SetColor(platform::Color(0.85f, 0.2f, 0.15f, 1.0f));
                             return paint;
                           });
                           renderer->SetSharedMaterial(material);
                           return root;
                         }};
  // Position in this list matters, since vehicles are chosen by their order; add new ones at the
  // end.
  return {bus};
}

}  // namespace content
