/*
 * Builds the named child objects of a vehicle and hands out the materials, textures and box meshes
 * they are drawn with. Resources go through the engine's asset store by name, so the first request
 * creates one and later requests share it. Lamp and default materials are common to all vehicles,
 * while body, glass and rims are keyed by `carID` and can be repainted per model. The body has to
 * be requested before the glass, because creating it registers the factory livery that the glass
 * looks up.
 */
#include "content/vehicles/vehicle_parts.hpp"

#include "content/vehicles/strobe_sheet.hpp"

#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace content {

using platform::Color;
using platform::Material;

platform::GameObject* AddVehiclePart(platform::Engine& engine, std::string name, platform::Transform& parent,
                                     const platform::Vec3& localPosition, std::shared_ptr<platform::Mesh> mesh,
                                     std::shared_ptr<Material> material) {
  platform::GameObject* part = engine.CreateGameObject(std::move(name), &parent);
  part->transform().SetLocalPosition(localPosition);
  // Without a mesh the part is a bare node, as for door hinges, and `material` is ignored.
  if (mesh) {
    auto* renderer = part->AddComponent<platform::MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    // A mesh given no material falls back to the shared "Vehicle/Body".
    renderer->SetSharedMaterial(material ? std::move(material) : VehicleMaterial(engine, "Vehicle/Body"));
  }
  return part;
}

// The name is both cache key and selector; one that matches no branch, such as "Vehicle/Body",
// yields a material with its default settings.
std::shared_ptr<Material> VehicleMaterial(platform::Engine& engine, std::string_view name) {
  return engine.assets().GetOrCreate<Material>(name, [name, &engine] {
    auto material = std::make_shared<Material>(std::string(name));
    if (name == "Vehicle/Glass") {
      // Tinted and see-through: the driver looks out through it.
      material->SetColor(Color(1.0f, 1.0f, 1.0f, 0.45f));
      material->SetColor("_EmissionColor", Color(0.02f, 0.03f, 0.05f, 1.0f));
      material->blend = platform::BlendMode::Transparent;
    } else if (name == "LampuMati") {
      material->SetColor(Color(0.55f, 0.55f, 0.52f, 1.0f));
    } else if (name == "LampuKuning") {
      material->SetColor(Color(0.4f, 0.25f, 0.0f, 1.0f));
      material->SetColor("_EmissionColor", Color(1.0f, 0.62f, 0.05f, 1.0f));
    } else if (name == "LampuMerah") {
      material->SetColor(Color(0.35f, 0.02f, 0.02f, 1.0f));
      material->SetColor("_EmissionColor", Color(0.9f, 0.05f, 0.04f, 1.0f));
    } else if (name == "LampuStroboOff") {
      material->SetColor(Color(0.2f, 0.22f, 0.4f, 1.0f));
    } else if (name == "LampuStroboOn") {
      // Drawn by the strobe shader, whose emission sheet the strobe lamps step through.
      material->SetShader("Strobo");
      material->SetColor(Color(0.1f, 0.12f, 0.2f, 1.0f));
      material->SetColor("_EmissionColor", Color(0.2f, 0.4f, 1.0f, 1.0f));
      material->SetTexture("_EmissionMap", StrobeSheet(engine));
      // Scale and offset pick one cell of the sheet: with 4 rows the v scale is 0.25 and the
      // offset 0.75, so v runs from 0.75 to 1.
      material->SetVector("_EmissionMapScaleOffset", platform::Vec4(1.0f / kStrobeSheetColumns, 1.0f / kStrobeSheetRows, 0.0f,
                                                                    1.0f - 1.0f / kStrobeSheetRows));
    } else if (name == "LampuPutih") {
      material->SetColor(Color(0.3f, 0.3f, 0.3f, 1.0f));
      material->SetColor("_EmissionColor", Color(1.0f, 0.97f, 0.85f, 1.0f));
    }
    return material;
  });
}

namespace {

// PerVehicle(3, "Body") gives "Vehicle/3/Body", which can't collide with the shared
// "Vehicle/Body".
std::string PerVehicle(int carID, std::string_view what) { return "Vehicle/" + std::to_string(carID) + "/" + std::string(what); }

}  // namespace

std::shared_ptr<platform::Texture> VehicleFactoryLivery(platform::Engine& engine, int carID) {
  return engine.assets().Find<platform::Texture>(PerVehicle(carID, "Factory Livery"));
}

// `factoryLivery` runs only when the material is first created; later calls for the same `carID`
// ignore it.
std::shared_ptr<Material> VehicleBodyMaterial(platform::Engine& engine, int carID,
                                              const std::function<platform::Image()>& factoryLivery) {
  return engine.assets().GetOrCreate<Material>(PerVehicle(carID, "Body"), [&] {
    auto livery = std::make_shared<platform::Texture>(PerVehicle(carID, "Factory Livery"), factoryLivery());
    // Stored under its own name, the factory texture can still be found after the material's main
    // texture is replaced. This happens inside the GetOrCreate callback, so the store must allow
    // nested calls.
    engine.assets().Add<platform::Texture>(PerVehicle(carID, "Factory Livery"), livery);
    auto material = std::make_shared<Material>(PerVehicle(carID, "Body"));
    material->SetMainTexture(std::move(livery));
    return material;
  });
}

std::shared_ptr<Material> VehicleGlassMaterial(platform::Engine& engine, int carID) {
  return engine.assets().GetOrCreate<Material>(PerVehicle(carID, "Glass"), [&] {
    // A copy, so that setting this vehicle's livery leaves the shared glass untouched.
    auto material = std::make_shared<Material>(*VehicleMaterial(engine, "Vehicle/Glass"));
    material->SetName(PerVehicle(carID, "Glass"));
    // If the body doesn't exist yet, the glass is cached without a livery and later calls don't
    // add it.
    if (auto livery = VehicleFactoryLivery(engine, carID)) material->SetMainTexture(std::move(livery));
    return material;
  });
}

std::shared_ptr<Material> VehicleRimMaterial(platform::Engine& engine, int carID) {
  return engine.assets().GetOrCreate<Material>(PerVehicle(carID, "Rims"), [&] {
    auto material = std::make_shared<Material>(PerVehicle(carID, "Rims"));
    material->SetColor(Color(0.72f, 0.73f, 0.75f, 1.0f));
    return material;
  });
}

// Size and colour count only on the first call for a name, so boxes that differ between vehicles
// need the vehicle in their name.
std::shared_ptr<platform::Mesh> VehicleBoxMesh(platform::Engine& engine, const std::string& name,
                                               const platform::Vec3& size, const Color& color) {
  return engine.assets().GetOrCreate<platform::Mesh>(
      name, [&] { return platform::MeshBuilder().AddBox(platform::Vec3(0.0f), size, color).Build(name); });
}

}  // namespace content
