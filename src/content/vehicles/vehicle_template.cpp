#include "content/vehicles/vehicle_template.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "ambient/exhaust_smoke.hpp"
#include "content/effects/effects.hpp"
#include "content/liveries/livery_art.hpp"
#include "content/stops/vehicle_stop_parts.hpp"
#include "content/vehicles/vehicle_body.hpp"
#include "content/vehicles/vehicle_extras.hpp"
#include "content/vehicles/vehicle_kits.hpp"
#include "content/vehicles/vehicle_parts.hpp"
#include "content/vehicles/vehicle_rig.hpp"
#include "content/traffic/traffic_cars.hpp"
#include "controls/car_input.hpp"
#include "controls/fuel_manager.hpp"
#include "controls/vehicle_doors.hpp"
#include "controls/vehicle_lamp.hpp"
#include "controls/vehicle_view.hpp"
#include "controls/vehicle_wiper.hpp"
#include "drive/spawn_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/kits/vehicle_audio.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "platform/render/mesh_builder.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec3;

// The visible wheel: a tyre with a spoke (so the spin can be seen), a cylinder along x. Its wheel
// collider poses the wheel model each step; the tyre and the rim sets hang under a camber node of
// it, which the garage tilts.
std::shared_ptr<platform::Mesh> TyreMesh(platform::Engine& engine, const VehicleLook& look, float radius) {
  return engine.assets().GetOrCreate<platform::Mesh>("Vehicle/" + look.name + "/Wheel", [&] {
    return platform::MeshBuilder()
        .AddCylinderX(Vec3(0.0f), radius, 0.34f, Color(0.07f, 0.07f, 0.07f, 1), 16)
        .AddBox(Vec3(0.0f), Vec3(0.37f, radius * 0.9f, 0.1f), Color(0.35f, 0.35f, 0.37f, 1))
        .Build("Vehicle/" + look.name + "/Wheel");
  });
}

std::vector<KitWheel> AddWheels(platform::Engine& engine, GameObject& root, const VehicleLook& look, const platform::VehicleTuning& t) {
  auto tyre = TyreMesh(engine, look, t.wheelRadius);
  std::vector<KitWheel> wheels;
  for (std::size_t a = 0; a < t.axles.size(); ++a) {
    const platform::AxleTuning& axle = t.axles[a];
    for (const float side : {-1.0f, 1.0f}) {
      const std::string suffix = std::to_string(a) + (side < 0 ? "L" : "R");
      platform::WheelCollider* wheel = platform::AddTunedWheel(engine, root.transform(), t, a, side < 0 ? -1 : 1);
      GameObject* model = AddVehiclePart(engine, "WheelModel " + suffix, root.transform(),
                                         Vec3(side * axle.halfTrack, t.connectionHeight - t.suspensionDistance, axle.z));
      GameObject* camber = AddVehiclePart(engine, "Roda " + suffix, model->transform(), Vec3(0.0f), tyre);
      wheel->wheelModel = &model->transform();
      wheels.push_back(KitWheel{a, side < 0 ? -1 : 1, &camber->transform()});
    }
  }
  return wheels;
}

// The rig components, generated from the named parts as a model is authored. Generate looks a
// name up in the vehicle's own tree: the model is built alone, so that tree is all it would see.
void AddRigComponents(platform::Engine& engine, GameObject& root, int carID, const VehicleFrame& frame) {
  auto* lamp = root.AddComponent<game::VehicleLamp>();
  lamp->Generate();
  lamp->LampuMati = VehicleMaterial(engine, "LampuMati");
  lamp->LampuKuning = VehicleMaterial(engine, "LampuKuning");
  lamp->LampuMerah = VehicleMaterial(engine, "LampuMerah");
  lamp->LampuPutih = VehicleMaterial(engine, "LampuPutih");
  lamp->LampuStroboOff = VehicleMaterial(engine, "LampuStroboOff");
  lamp->LampuStroboOn = VehicleMaterial(engine, "LampuStroboOn");
  auto* doors = root.AddComponent<game::VehicleDoors>();
  doors->Generate();
  // No model has a double door: its leaves are the placeholder, like every missing door.
  doors->PintuDouble1 = doors->PintuDouble2 = root.transform().Find("Dummy");
  root.AddComponent<game::VehicleWiper>()->Generate();
  auto* view = root.AddComponent<game::VehicleView>();
  view->Generate();
  view->carID = carID;
  // The chase camera keeps back and up in proportion to the vehicle (the defaults suit a car).
  view->viewDistance = std::max(8.0f, (frame.front - frame.rear) * 1.25f);
  view->viewHeight = std::max(3.5f, (frame.top - frame.bottom) * 1.5f);
}

platform::VehicleTuning TuningOf(const std::string& preset) {
  platform::VehicleTuning tuning = platform::LoadVehicleTuning(preset).value_or(platform::VehicleTuning{});
  tuning.vehicleClass = preset;
  return tuning;
}

VehicleMaterials MaterialsOf(platform::Engine& engine, const VehicleLook& look, const VehicleFrame& frame, int carID) {
  VehicleMaterials m;
  m.body = VehicleBodyMaterial(engine, carID, [&] { return FactoryLivery(look, frame); });
  m.glass = VehicleGlassMaterial(engine, carID);
  m.rims = VehicleRimMaterial(engine, carID);
  m.factoryLivery = VehicleFactoryLivery(engine, carID);
  return m;
}

GameObject* BuildVehicle(platform::Engine& engine, const VehicleLook& look, const std::string& preset, int carID) {
  const platform::VehicleTuning tuning = TuningOf(preset);
  const VehicleFrame frame = FrameOf(look, tuning);
  const VehicleMaterials materials = MaterialsOf(engine, look, frame, carID);

  GameObject* root = engine.CreateGameObject(look.name);
  root->SetTag("Player");
  // On the layer of road vehicles, so that traffic is never placed on top of it.
  root->SetLayer(kVehicleLayer);
  auto* body = root->AddComponent<platform::RigidBody>();
  body->SetMass(tuning.mass);
  body->SetCenterOfMass(tuning.centerOfMass);
  body->SetAngularDrag(0.1f);
  auto* chassis = root->AddComponent<platform::BoxCollider>();
  chassis->SetSize(tuning.chassisSize);
  chassis->SetCenter(tuning.chassisCenter);
  // The solid chassis is what hears the tile sensors and the arrival marker: a second, trigger
  // box on the body would report every sensor twice.
  const std::vector<KitWheel> wheels = AddWheels(engine, *root, look, tuning);

  root->AddComponent<platform::VehicleController>(tuning);
  root->AddComponent<platform::VehicleAudio>();
  root->AddComponent<game::SpawnManager>();
  root->AddComponent<game::FuelManager>();
  root->AddComponent<game::CarInput>();

  // The body node the air suspension raises and lowers: the shell and the kit parts (the other
  // parts of the body keep their places in the tree and are raised beside it).
  platform::Transform& air_sus = AddVehiclePart(engine, "AirSus", root->transform(), Vec3(0.0f))->transform();
  AddVehiclePart(engine, "Body", air_sus, Vec3(0.0f),
                 engine.assets().GetOrCreate<platform::Mesh>("Vehicle/" + look.name + "/Body",
                                                              [&] { return VehicleBodyMesh(look, tuning, frame); }));
  AddVehiclePart(engine, "Paint", air_sus, Vec3(0.0f),
                 engine.assets().GetOrCreate<platform::Mesh>("Vehicle/" + look.name + "/Paint",
                                                              [&] { return VehiclePaintMesh(look, tuning, frame); }),
                 materials.body);
  AddVehiclePart(engine, "Kaca", air_sus, Vec3(0.0f),
                 engine.assets().GetOrCreate<platform::Mesh>("Vehicle/" + look.name + "/Glass",
                                                              [&] { return VehicleGlassMesh(look, tuning, frame); }),
                 materials.glass);
  AddVehicleRig(engine, *root, look, frame, materials.body);
  AddVehicleKits(engine, *root, air_sus, look, frame, tuning, wheels, materials.rims);
  AddRigComponents(engine, *root, carID, frame);
  AddVehicleExtras(engine, *root, look, frame, tuning);
  AddVehicleStopParts(engine, *root, look, frame);
  AddExhaust(engine, root->transform(), Vec3(-frame.halfWidth * 0.6f, frame.bottom + 0.15f, frame.rear - 0.05f), 0xB05);
  root->AddComponent<game::WheelDust>();
  root->AddComponent<game::CrashSparks>();
  RaiseWithBody(*root, air_sus);
  return root;
}

}  // namespace

VehicleMaterials MaterialsOf(platform::Engine& engine, const VehicleLook& look, const std::string& preset, int carID) {
  return MaterialsOf(engine, look, FrameOf(look, TuningOf(preset)), carID);
}

platform::Template MakeVehicleTemplate(VehicleLook look, std::string preset, int carID) {
  std::string name = look.name;
  return platform::Template{std::move(name),
                            [look = std::move(look), preset = std::move(preset), carID](platform::Engine& engine) {
                              return BuildVehicle(engine, look, preset, carID);
                            }};
}

}  // namespace content
