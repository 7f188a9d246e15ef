/*
 * Builds pallets, empty or loaded with crates, for cargo stops and vehicles. Meshes come from the
 * engine's asset store by name, so a shape is built once and then shared, while each call adds its
 * own object under the given parent. Both kinds start from the same pallet, whose underside lies
 * at the object's origin.
 */
#include "content/stops/stop_cargo.hpp"

#include <string>

#include "content/vehicles/vehicle_parts.hpp"
#include "platform/render/mesh_builder.hpp"

namespace content {
namespace {

using platform::Color;
using platform::Vec3;

const Color kPallet(0.62f, 0.47f, 0.28f, 1.0f);

void Pallet(platform::MeshBuilder& b) {
  for (const float x : {-0.5f, 0.0f, 0.5f}) b.AddBox(Vec3(x, 0.05f, 0.0f), Vec3(0.12f, 0.1f, 1.1f), kPallet * 0.85f);
  b.AddBox(Vec3(0.0f, 0.12f, 0.0f), Vec3(1.2f, 0.04f, 1.1f), kPallet);
}

}  // namespace

platform::GameObject* BuildEmptyPallet(platform::Engine& engine, platform::Transform& parent) {
  auto mesh = engine.assets().GetOrCreate<platform::Mesh>("Stops/Pallet", [] {
    platform::MeshBuilder b;
    Pallet(b);
    return b.Build("Stops/Pallet");
  });
  return AddVehiclePart(engine, "Palet", parent, Vec3(0.0f), mesh);
}

platform::GameObject* BuildCargoLoad(platform::Engine& engine, platform::Transform& parent, int variant) {
  // The second % brings negatives into 0..3 too: -1 gives (-1 + 4) % 4 = 3, and 5 gives 1.
  const int v = ((variant % 4) + 4) % 4;
  const std::string name = "Stops/Cargo/" + std::to_string(v);
  auto mesh = engine.assets().GetOrCreate<platform::Mesh>(name, [&] {
    platform::MeshBuilder b;
    Pallet(b);
    const Color crate = v % 2 == 0 ? Color(0.72f, 0.55f, 0.32f, 1) : Color(0.3f, 0.45f, 0.62f, 1);
    const Color band(0.2f, 0.18f, 0.15f, 1);
    // Two crates side by side, and on the bigger stacks a third on top.
    for (const float x : {-0.29f, 0.29f}) {
      b.AddBox(Vec3(x, 0.46f, 0.0f), Vec3(0.56f, 0.6f, 1.0f), crate);
      b.AddBox(Vec3(x, 0.46f, 0.0f), Vec3(0.58f, 0.06f, 1.02f), band);
    }
    if (v >= 2) {
      // Rests on the lower crates, whose tops are at 0.46 + 0.3 = 0.76, the same as 1.06 - 0.3
      // here.
      b.AddBox(Vec3(0.0f, 1.06f, 0.0f), Vec3(0.7f, 0.6f, 0.8f), crate * 0.9f);
      b.AddBox(Vec3(0.0f, 1.06f, 0.0f), Vec3(0.72f, 0.06f, 0.82f), band);
    }
    return b.Build(name);
  });
  return AddVehiclePart(engine, "Barang", parent, Vec3(0.0f), mesh);
}

}  // namespace content
