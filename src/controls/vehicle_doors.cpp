#include "controls/vehicle_doors.hpp"

#include "controls/vehicle_rig_lookup.hpp"

namespace game {
namespace {

// The hinge of that name, or the placeholder's transform when the model has no such door.
platform::Transform* DoorHinge(platform::GameObject& root, const char* name) {
  platform::GameObject* part = FindRigPart(root, name);
  if (!part) part = FindRigPart(root, "Dummy");
  return part ? &part->transform() : nullptr;
}

}  // namespace

void VehicleDoors::Generate() {
  platform::GameObject& root = gameObject();
  PintuKiri = DoorHinge(root, "Pintu_Kiri");
  PintuKanan = DoorHinge(root, "Pintu_Kanan");
  PintuAtas = DoorHinge(root, "Pintu_Mesin");
  PintuBawah = DoorHinge(root, "Pintu_Bagasi");
}

}  // namespace game
