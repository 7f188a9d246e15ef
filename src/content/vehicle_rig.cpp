/*
 * Builds the movable and switchable parts of a vehicle as named child objects under its root:
 * lamps, lights, doors, wipers, the driver's place and the mirrors. AddVehicleRig hands the same
 * look and frame to one helper per group; the frame gives the outline in root space, +z to the
 * front and +y up, and the body style picks the layout. The helpers work only through the root and
 * do not read each other's nodes. AddVehicleExtras finds CameraSopir and Setir by name under the
 * root and skips the driver figure if either is missing, so the rig has to be built first.
 */
#include "content/vehicle_rig.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "content/vehicle_parts.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::MeshBuilder;
using platform::Vec3;

// One renderer drawing a pair of lamp boxes, mirrored across the centre (or one box at `x`).
GameObject* LampPair(platform::Engine& engine, const std::string& name, GameObject& root, const VehicleLook& look,
                     const Vec3& at, const Vec3& size, const char* material, bool mirrored) {
  MeshBuilder b;
  // x goes into the mesh while y and z go to the node, so the node stays on the centre line and
  // one object can draw both lamps.
  b.AddBox(Vec3(at.x, 0.0f, 0.0f), size);
  if (mirrored) b.AddBox(Vec3(-at.x, 0.0f, 0.0f), size);
  return AddVehiclePart(engine, name, root.transform(), Vec3(0.0f, at.y, at.z), b.Build("Vehicle/" + look.name + "/" + name),
                        VehicleMaterial(engine, material));
}

// The indicators of one side: a front and a rear lamp in one renderer.
GameObject* Indicators(platform::Engine& engine, const std::string& name, GameObject& root, const VehicleLook& look,
                       float x, float y, float front, float rear) {
  const Vec3 size(0.22f, 0.14f, 0.06f);
  MeshBuilder b;
  // The node stands at z = 0 of the root, so `front` and `rear` are root coordinates baked into
  // the mesh.
  b.AddBox(Vec3(x, 0.0f, front), size);
  b.AddBox(Vec3(x, 0.0f, rear), size);
  return AddVehiclePart(engine, name, root.transform(), Vec3(0.0f, y, 0.0f), b.Build("Vehicle/" + look.name + "/" + name),
                        VehicleMaterial(engine, "LampuMati"));
}

// A light object of the lamp rig: a point light that the lamp controls switch on and off.
void LightObject(platform::Engine& engine, const char* name, GameObject& root, const Vec3& at, const Color& color,
                 float range) {
  // No mesh here: the visible lamps are separate objects made by LampPair and Indicators.
  GameObject* object = AddVehiclePart(engine, name, root.transform(), at);
  auto* light = object->AddComponent<platform::Light>();
  light->type = platform::LightType::Point;
  light->color = color;
  light->range = range;
  light->intensity = 0.8f;
}

// A door: the hinge node carries the name; the leaf hangs off it towards `leafOffset`.
void Door(platform::Engine& engine, const char* name, GameObject& root, const VehicleLook& look, const Vec3& hinge,
          const Vec3& leafOffset, const Vec3& leafSize) {
  // The node's origin is the hinge line. Turning the node swings the leaf, its child, around that
  // line; turning the leaf itself would spin it about its own centre.
  GameObject* node = AddVehiclePart(engine, name, root.transform(), hinge);
  MeshBuilder b;
  b.AddBox(Vec3(0.0f), leafSize, look.paint);
  // A glass pane in the upper part of tall leaves.
  if (leafSize.y > 1.2f) {
    // The pane is 0.02 thicker in x than the leaf, so it stands 0.01 proud on both faces of a side
    // door. For a leaf 2.5 high it is 1.25 high and centred 0.45 up, reaching from -0.175 to 1.075
    // where the leaf ends at 1.25.
    b.AddBox(Vec3(0.0f, leafSize.y * 0.18f, 0.0f), Vec3(leafSize.x + 0.02f, leafSize.y * 0.5f, leafSize.z * 0.8f),
             Color(0.13f, 0.2f, 0.28f, 1.0f));
  }
  AddVehiclePart(engine, std::string(name) + " Daun", node->transform(), leafOffset,
                 b.Build("Vehicle/" + look.name + "/" + name));
}

void Doors(platform::Engine& engine, GameObject& root, const VehicleLook& look, const VehicleFrame& f) {
  // Half of the 0.06 leaf thickness is added, so the inner face of a bus door lies on the body
  // side.
  const float w = f.halfWidth + 0.03f;
  switch (look.style) {
    case BodyStyle::CityBus:
    case BodyStyle::Coach: {
      const float h = f.top - f.bottom - 0.5f;
      // Centre height of the leaf, which runs from bottom + 0.15 to top - 0.35.
      const float y = f.bottom + 0.15f + h * 0.5f;
      // Hinged at front - 0.35, the leaf reaches back to front - 1.45. Bus() in vehicle_body.cpp
      // leaves its side skin open over just this stretch, so change both together.
      const float len = 1.1f;
      Door(engine, "Pintu_Kiri", root, look, Vec3(-w, y, f.front - 0.35f), Vec3(0.0f, 0.0f, -len * 0.5f), Vec3(0.06f, h, len));
      Door(engine, "Pintu_Kanan", root, look, Vec3(w, y, f.front - 0.35f), Vec3(0.0f, 0.0f, -len * 0.5f), Vec3(0.06f, h, len));
      if (look.style == BodyStyle::Coach) {
        // Hinged along its upper edge: the leaf is 1.0 high and its centre hangs 0.5 below the
        // node.
        Door(engine, "Pintu_Mesin", root, look, Vec3(0.0f, f.windscreenBottom + 0.2f, f.rear - 0.05f),
             Vec3(0.0f, -0.5f, -0.02f), Vec3(f.halfWidth * 1.6f, 1.0f, 0.06f));
        // Also hung from its upper edge. In z it covers -1.4 to 0.4, between the bay lines that
        // Bus() draws at -1.5 and 0.5.
        Door(engine, "Pintu_Bagasi", root, look, Vec3(-w - 0.01f, f.windscreenBottom - 0.4f, -0.5f),
             Vec3(0.0f, -0.35f, 0.0f), Vec3(0.05f, 0.7f, 1.8f));
      }
      break;
    }
    case BodyStyle::BoxTruck:
      // Hinged at the -x edge, with the leaf shifted by halfWidth to centre it on the rear. The
      // box starts at bottom + 0.5, and the leaf stays 0.05 short of its floor and roof.
      Door(engine, "Pintu_Bagasi", root, look, Vec3(-f.halfWidth, (f.bottom + 0.5f + f.top) * 0.5f, f.rear - 0.04f),
           Vec3(f.halfWidth, 0.0f, 0.0f), Vec3(f.halfWidth * 2.0f - 0.1f, f.top - f.bottom - 0.6f, 0.05f));
      break;
    case BodyStyle::Pickup:
      // Hinged at the lower edge, level with the top of the bed floor. The leaf rises to
      // windscreenBottom + 0.05, the height of the bed sides in Pickup(); with FrameOf's
      // windscreenBottom of bottom + 0.75 it is 0.5 high.
      Door(engine, "Pintu_Bagasi", root, look, Vec3(0.0f, f.bottom + 0.3f, f.rear - 0.03f),
           Vec3(0.0f, (f.windscreenBottom - f.bottom - 0.25f) * 0.5f, 0.0f),
           Vec3(f.halfWidth * 2.0f - 0.05f, f.windscreenBottom - f.bottom - 0.25f, 0.06f));
      break;
  }
}

void Wipers(platform::Engine& engine, GameObject& root, const VehicleLook& look, const VehicleFrame& f) {
  // The assembly sits at the front, 1 unit up; the arms rest on the bottom of the windscreen.
  const float windscreen_z = look.style == BodyStyle::CityBus || look.style == BodyStyle::Coach ? f.front + 0.03f
                                                                                               : f.front - 0.28f;
  GameObject* wiper = AddVehiclePart(engine, "Wiper", root.transform(), Vec3(0.0f, 1.0f, f.front));
  const float arm = std::min(1.0f, f.halfWidth * 0.7f);
  // The mesh starts at x = 0 and runs towards +x, which puts the pivot at the arm's end. Both
  // blades share it.
  auto mesh = MeshBuilder().AddBox(Vec3(arm * 0.5f, 0.0f, 0.0f), Vec3(arm, 0.05f, 0.04f), Color(0.05f, 0.05f, 0.05f, 1))
                  .Build("Vehicle/" + look.name + "/WiperArm");
  for (const float side : {-1.0f, 1.0f}) {
    // Both arms point towards +x, so both pivots are moved back by 0.35 of an arm instead of being
    // mirrored: with halfWidth 1.0 the arm is 0.7 and the pivots are at -0.795 and 0.305.
    // Subtracting 1.0 and f.front turns root coordinates into those of the wiper node.
    GameObject* blade = AddVehiclePart(engine, side < 0 ? "wiper-kiri" : "wiper-kanan", wiper->transform(),
                                       Vec3(side * f.halfWidth * 0.55f - arm * 0.35f, f.windscreenBottom + 0.12f - 1.0f,
                                            windscreen_z - f.front + 0.02f),
                                       mesh);
    blade->transform().SetLocalRotation(platform::math::Euler(0.0f, 0.0f, 8.0f));
  }
  AddVehiclePart(engine, "wiper_Suara", wiper->transform(), Vec3(0.0f));
}

void Cabin(platform::Engine& engine, GameObject& root, const VehicleLook& look, const VehicleFrame& f) {
  const bool bus = look.style == BodyStyle::CityBus || look.style == BodyStyle::Coach;
  const float x = f.driverSide * (f.halfWidth - 0.6f);
  // Behind a cab's windscreen the dashboard sits further back, as that glass is itself set back
  // from the front by 0.3 to 0.4.
  const float dash_z = bus ? f.front - 0.45f : f.front - 0.7f;
  const float seat_y = f.windscreenBottom - 0.2f;
  AddVehiclePart(engine, "Dashboard", root.transform(), Vec3(0.0f, f.windscreenBottom - 0.05f, dash_z),
                 VehicleBoxMesh(engine, "Vehicle/" + look.name + "/Dashboard", Vec3(f.halfWidth * 2.0f - 0.2f, 0.3f, 0.35f),
                                Color(0.12f, 0.12f, 0.13f, 1)));
  // The mesh name leaves out the look, since neither size nor colour of the seat depends on it.
  AddVehiclePart(engine, "Kursi", root.transform(), Vec3(x, seat_y, dash_z - 0.9f),
                 VehicleBoxMesh(engine, "Vehicle/Seat", Vec3(0.55f, 0.9f, 0.15f), Color(0.2f, 0.22f, 0.3f, 1)));
  // The wheel turns about its own z axis; the rim is a flat cylinder facing the driver.
  GameObject* wheel = AddVehiclePart(engine, "Setir", root.transform(), Vec3(x, f.windscreenBottom + 0.2f, dash_z - 0.3f));
  wheel->transform().SetLocalRotation(platform::math::Euler(bus ? -50.0f : -20.0f, 0.0f, 0.0f));
  GameObject* rim = AddVehiclePart(engine, "Setir Rim", wheel->transform(), Vec3(0.0f),
                                   MeshBuilder()
                                       .AddCylinderX(Vec3(0.0f), 0.22f, 0.04f, Color(0.08f, 0.08f, 0.08f, 1), 14)
                                       .AddBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.06f, 0.04f, 0.4f), Color(0.3f, 0.3f, 0.3f, 1))
                                       .Build("Vehicle/SteeringWheel"));
  // The cylinder's axis is x, so a quarter turn about y brings it onto the wheel's z. Keeping this
  // turn on the child leaves the parent's z free for steering.
  rim->transform().SetLocalRotation(platform::math::Euler(0.0f, 90.0f, 0.0f));
  // The driver's eye point, 0.35 above and 0.45 behind the steering wheel's centre. The dials are
  // turned to face it and the driver figure is placed from it, so moving it moves both.
  AddVehiclePart(engine, "CameraSopir", root.transform(), Vec3(x, seat_y + 0.75f, dash_z - 0.75f));
}

void Mirrors(platform::Engine& engine, GameObject& root, const VehicleLook& look, const VehicleFrame& f) {
  // The set stays at the root's origin, so the mirrors below can use root coordinates.
  GameObject* set = AddVehiclePart(engine, "SpionSet", root.transform(), Vec3(0.0f));
  const bool bus = look.style == BodyStyle::CityBus || look.style == BodyStyle::Coach;
  const float z = bus ? f.front + 0.25f : f.front - 0.45f;
  const float y = bus ? f.top - 0.7f : f.windscreenBottom + 0.3f;
  for (const float side : {-1.0f, 1.0f}) {
    MeshBuilder b;
    // The stalk starts just inside the body side and ends within the housing. As x is baked in,
    // each side needs a mesh of its own.
    b.AddBox(Vec3(side * (f.halfWidth + 0.12f), 0.0f, 0.0f), Vec3(0.25f, 0.04f, 0.04f), Color(0.1f, 0.1f, 0.1f, 1));
    b.AddBox(Vec3(side * (f.halfWidth + 0.25f), -0.2f, 0.0f), Vec3(0.06f, bus ? 0.55f : 0.25f, 0.2f),
             Color(0.1f, 0.1f, 0.1f, 1));
    AddVehiclePart(engine, side < 0 ? "Spion Kiri" : "Spion Kanan", set->transform(), Vec3(0.0f, y, z),
                   b.Build("Vehicle/" + look.name + (side < 0 ? "/MirrorL" : "/MirrorR")));
  }
}

}  // namespace

void AddVehicleRig(platform::Engine& engine, GameObject& root, const VehicleLook& look, const VehicleFrame& f) {
  // The placeholder that stands in for parts a model does not have.
  AddVehiclePart(engine, "Dummy", root.transform(), Vec3(0.0f))->AddComponent<platform::MeshRenderer>();

  const bool bus = look.style == BodyStyle::CityBus || look.style == BodyStyle::Coach;
  const float lamp_y = f.bottom + 0.55f;
  const float lamp_x = f.halfWidth - 0.35f;
  // Lampu_Depan, with the underscore, is the visible pair of lamps; LampuDepan further down is the
  // light. Lampu_Belakang and LampuBelakang differ in the same way.
  LampPair(engine, "Lampu_Depan", root, look, Vec3(lamp_x, lamp_y, f.front + 0.03f), Vec3(0.4f, 0.2f, 0.06f), "LampuPutih", true);
  LampPair(engine, "Lampu_Belakang", root, look, Vec3(lamp_x, lamp_y + 0.2f, f.rear - 0.14f), Vec3(0.3f, 0.3f, 0.06f),
           "LampuMerah", true);
  // Lamps are 0.06 deep, so an offset of 0.03 sets their inner face on the front or rear plane.
  Indicators(engine, "Lampu_Reting_Kanan", root, look, f.halfWidth - 0.1f, lamp_y + 0.25f, f.front + 0.03f, f.rear - 0.03f);
  Indicators(engine, "Lampu_Reting_Kiri", root, look, -f.halfWidth + 0.1f, lamp_y + 0.25f, f.front + 0.03f, f.rear - 0.03f);
  if (bus) {
    // The upper lamp cluster at the back of a bus.
    LampPair(engine, "LampuBelakangG", root, look, Vec3(lamp_x, f.top - 0.45f, f.rear - 0.03f), Vec3(0.25f, 0.25f, 0.06f),
             "LampuMerah", true);
    Indicators(engine, "LampuRetingKananG", root, look, f.halfWidth - 0.1f, f.top - 0.2f, f.front + 0.03f, f.rear - 0.03f);
    Indicators(engine, "LampuRetingKiriG", root, look, -f.halfWidth + 0.1f, f.top - 0.2f, f.front + 0.03f, f.rear - 0.03f);
  }
  LightObject(engine, "LampuDepan", root, Vec3(0.0f, 1.0f, f.front + 0.1f), Color(1.0f, 0.97f, 0.85f, 1), 18.0f);
  LightObject(engine, "LampuBelakang", root, Vec3(0.0f, 0.8f, f.rear - 0.1f), Color(1.0f, 0.1f, 0.05f, 1), 4.0f);
  LightObject(engine, "LampuJauh", root, Vec3(0.0f, 1.0f, f.front + 0.2f), Color(1.0f, 1.0f, 0.95f, 1), 40.0f);
  // One light in the middle of the vehicle, at the height of the lower indicators, rather than one
  // for each side.
  LightObject(engine, "Reting", root, Vec3(0.0f, lamp_y + 0.25f, 0.0f), Color(1.0f, 0.6f, 0.05f, 1), 3.0f);

  Doors(engine, root, look, f);
  Wipers(engine, root, look, f);
  Cabin(engine, root, look, f);
  Mirrors(engine, root, look, f);
}

}  // namespace content
