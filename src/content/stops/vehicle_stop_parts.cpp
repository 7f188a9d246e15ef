/*
 * Fits a finished vehicle with what it needs at stops. Every vehicle gets the ferry component;
 * buses also get seats, a walking path to each seat, a point for boarded groups and a saloon
 * mirror, while trucks and pickups get an anchor that holds their load. Positions are worked out
 * from the vehicle's frame, in its own space with +z forward and -x on the door side. The mirror
 * hangs on children the vehicle must already have, so this runs after they are made.
 */
#include "content/stops/vehicle_stop_parts.hpp"

#include <algorithm>
#include <string>

#include "content/stops/stop_cargo.hpp"
#include "content/vehicles/vehicle_parts.hpp"
#include "cameras/cam_invert.hpp"
#include "platform/kits/waypoints_holder.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/texture.hpp"
#include "platform/render/mesh_builder.hpp"
#include "stops/kapal_manager.hpp"
#include "stops/penumpang_manager.hpp"
#include "stops/pickup_manager.hpp"
#include "stops/stop_tags.hpp"
#include "stops/waypoint_manager.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec3;

// Rows of seats behind the driver's place, a seat each side of the aisle.
constexpr float kSeatX = 0.72f;
constexpr float kRowPitch = 1.55f;
// Height above the floor; the cushion's top comes to 0.44 - 0.04 + 0.045 = 0.445.
constexpr float kCushion = 0.44f;

// The saloon mirror above the windscreen: the driver watches the passengers in it. Its glass and
// camera belong to the mirror set, so they draw only in the driver's view.
void SaloonMirror(platform::Engine& engine, GameObject& root, const VehicleLook& look, const VehicleFrame& f) {
  platform::Transform* set = root.transform().Find("SpionSet");
  platform::Transform* eye_point = root.transform().Find("CameraSopir");
  // Without the mirror set or the driver's eye point the bus simply gets no saloon mirror.
  if (!set || !eye_point) return;
  const Vec3 eye = eye_point->localPosition();
  // Over the driver's side of the windscreen, where the HUD leaves it in view.
  const Vec3 head(eye.x + 0.3f * f.driverSide, eye.y + 0.12f, f.front - 0.55f);
  const platform::Vec2 size(0.56f, 0.2f);
  // Points from the eye to the mirror, so the mirror's local -z side faces the driver.
  const platform::Quat facing = platform::math::LookRotation(head - eye);
  AddVehiclePart(engine, "Spion Tengah", root.transform(), head,
                 platform::MeshBuilder()
                     .AddBox(Vec3(0.0f, 0.0f, 0.03f), Vec3(size.x + 0.04f, size.y + 0.04f, 0.05f), Color(0.08f, 0.08f, 0.09f, 1))
                     .AddBox(Vec3(0.0f, size.y * 0.5f + 0.12f, 0.04f), Vec3(0.03f, 0.22f, 0.03f), Color(0.08f, 0.08f, 0.09f, 1))
                     .Build("Vehicle/" + look.name + "/SaloonMirror"))
      ->transform()
      .SetLocalRotation(facing);
  // Made anew for each bus, since each mirror shows its own saloon. 256 by 92 is about 2.78 to 1,
  // close to the glass's 0.56 by 0.2, so the picture is hardly stretched.
  auto texture = platform::Texture::RenderTarget("Spion Tengah", 256, 92);
  auto material = std::make_shared<platform::Material>("Spion Tengah", std::string(platform::shaders::kUnlit));
  material->SetMainTexture(texture);
  // Set 0.01 towards the driver, clear of the housing, whose front face is at 0.03 - 0.025 =
  // 0.005. The housing hangs on the root and the glass on the set, with the same coordinates, so
  // they line up only while the set lies unturned at the root's origin.
  GameObject* glass = AddVehiclePart(engine, "Kaca Spion Tengah", *set, head + platform::math::Rotate(facing, Vec3(0.0f, 0.0f, -0.01f)),
                                     engine.assets().GetOrCreate<platform::Mesh>("Vehicle/SaloonMirrorGlass", [&] {
                                       return platform::MeshBuilder().AddQuad(Vec3(0.0f), size).Build("SaloonMirrorGlass");
                                     }),
                                     material);
  glass->transform().SetLocalRotation(facing);
  glass->GetComponent<platform::MeshRenderer>()->castShadows = false;
  // It looks back down the aisle from just under the roof.
  GameObject* lens = AddVehiclePart(engine, "Kamera Spion Tengah", *set, Vec3(0.0f, f.top - 0.35f, f.front - 2.4f));
  // Turned round to face the rear and tipped 16 degrees down towards the seats.
  lens->transform().SetLocalRotation(platform::math::Euler(16.0f, 180.0f, 0.0f));
  auto* camera = lens->AddComponent<platform::Camera>();
  // The camera draws into the texture that the glass's material shows.
  camera->targetTexture = texture;
  camera->fieldOfView = 40.0f;
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = 20.0f;
  lens->AddComponent<game::CamInvert>()->cam = camera;
}

// Lays out the rows once and uses the same figures for the seat mesh and for the paths, so a
// passenger ends up where a seat is drawn. Change first_row, kRowPitch or kSeatX and both follow.
void Bus(platform::Engine& engine, GameObject& root, const VehicleLook& look, const VehicleFrame& f) {
  const float floor = f.windscreenBottom;
  const float first_row = f.front - 3.4f;
  // Counts the rows that fit between the first and 0.6 ahead of the rear. With 7.0 to fill, 7.0 /
  // 1.55 is cut to 4, and the first row makes 5. The clamp keeps at least one row, and no more
  // than the manager has seats for.
  const int rows = std::clamp(static_cast<int>((first_row - (f.rear + 0.6f)) / kRowPitch) + 1, 1,
                              game::WaypointManager::kSeats / 2);
  // The seats, one mesh for the lot.
  platform::MeshBuilder seats;
  const Color frame(0.35f, 0.36f, 0.38f, 1), cushion = look.style == BodyStyle::Coach ? Color(0.55f, 0.12f, 0.14f, 1)
                                                                                        : Color(0.16f, 0.3f, 0.55f, 1);
  for (int row = 0; row < rows; ++row) {
    const float z = first_row - kRowPitch * static_cast<float>(row);
    for (const float side : {-1.0f, 1.0f}) {
      const float x = side * kSeatX;
      seats.AddBox(Vec3(x, floor + kCushion - 0.04f, z + 0.02f), Vec3(0.5f, 0.09f, 0.46f), cushion);
      seats.AddBox(Vec3(x, floor + kCushion + 0.34f, z - 0.24f), Vec3(0.5f, 0.62f, 0.08f), cushion);
      seats.AddBox(Vec3(x, floor + kCushion * 0.5f - 0.05f, z), Vec3(0.08f, kCushion - 0.1f, 0.08f), frame);
    }
  }
  // The mesh is shared by look name, so vehicles with the same name must have the same frame and
  // style, or they would show the seats of whichever was built first.
  AddVehiclePart(engine, "Kursi Penumpang", root.transform(), Vec3(0.0f),
                 engine.assets().GetOrCreate<platform::Mesh>("Vehicle/" + look.name + "/Seats",
                                                             [&] { return seats.Build("Vehicle/" + look.name + "/Seats"); }));

  // The seat paths, in the bus's frame: from the kerb outside the left door, up the step, down
  // the aisle, into the seat from behind it, facing forward at the end ("Sit").
  GameObject* paths = AddVehiclePart(engine, "Waypoint", root.transform(), Vec3(0.0f));
  paths->SetTag(std::string(game::kTagWaypoint));
  auto* manager = paths->AddComponent<game::WaypointManager>();
  const float door_z = f.front - 0.9f;
  // Lets the numbered fields be filled by index. Seats beyond these ten would write past the
  // array, so kSeats must not grow without more entries here.
  platform::Ref<platform::WaypointsHolder>* slots[] = {&manager->waypoint1, &manager->waypoint2, &manager->waypoint3,
                                                       &manager->waypoint4, &manager->waypoint5, &manager->waypoint6,
                                                       &manager->waypoint7, &manager->waypoint8, &manager->waypoint9,
                                                       &manager->waypoint10};
  for (int seat = 1; seat <= rows * 2; ++seat) {
    // Seats are numbered from 1, left then right, front to back: seat 4 is in row 3 / 2 = 1, on
    // the right.
    const int row = (seat - 1) / 2;
    const float x = (seat % 2 == 1 ? -1.0f : 1.0f) * kSeatX;
    const float z = first_row - kRowPitch * static_cast<float>(row);
    GameObject* path = AddVehiclePart(engine, "waypoint" + std::to_string(seat), paths->transform(), Vec3(0.0f));
    auto* holder = path->AddComponent<platform::WaypointsHolder>();
    // The walker turns in at z - 0.45, in the gap between this seat's back, which ends at z -
    // 0.28, and the front of the next row's cushion at z - 1.30. The last point stays at floor
    // height because the figure's sit clip lowers the hips itself.
    holder->waypoints = {{Vec3(-f.halfWidth - 0.8f, 0.12f, door_z), "", ""},
                         {Vec3(-f.halfWidth + 0.3f, floor, door_z), "", ""},
                         {Vec3(-0.05f, floor, door_z - 1.1f), "", ""},
                         {Vec3(0.0f, floor, z - 0.45f), "", ""},
                         {Vec3(x, floor, z - 0.45f), "", ""},
                         {Vec3(x, floor, z - 0.05f), "Sit", ""}};
    *slots[seat - 1] = holder;
  }
  // Boarded groups ride on this point; the detector hears the passenger zones.
  GameObject* ride = AddVehiclePart(engine, "PickupPenumpang", root.transform(), Vec3(0.0f, floor, 0.0f));
  root.AddComponent<game::PenumpangManager>()->pickupPoint = ride;
  SaloonMirror(engine, root, look, f);
}

void Cargo(platform::Engine& engine, GameObject& root, const VehicleLook& look, const VehicleFrame& f) {
  // On the pickup's bed, or on the floor of the truck's box.
  const float bed = look.style == BodyStyle::Pickup ? f.bottom + 0.45f : f.bottom + 0.55f;
  // Midway between the back of the cab and the rear end.
  const float z = (f.cabRear + f.rear) * 0.5f;
  // Height and place on the bed are set on this anchor, so a load under it needs only a zero local
  // position.
  GameObject* anchor = AddVehiclePart(engine, "Muatan", root.transform(), Vec3(0.0f, bed, z));
  GameObject* first = BuildEmptyPallet(engine, anchor->transform());
  first->transform().SetLocalPosition(Vec3(0.0f));
  root.AddComponent<game::PickupManager>()->pickupPoint = anchor;
}

}  // namespace

void AddVehicleStopParts(platform::Engine& engine, GameObject& root, const VehicleLook& look, const VehicleFrame& frame) {
  // Every vehicle can take the ferry.
  root.AddComponent<game::KapalManager>();
  // There is no default case: a body style not listed here gets the ferry component and nothing
  // more.
  switch (look.style) {
    case BodyStyle::CityBus:
    case BodyStyle::Coach: Bus(engine, root, look, frame); break;
    case BodyStyle::BoxTruck:
    case BodyStyle::Pickup: Cargo(engine, root, look, frame); break;
  }
}

}  // namespace content
