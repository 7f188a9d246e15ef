/*
 * Links the wiper parts at authoring time, moves the assembly to the collider's front, and
 * silences the sound object on creation.
 */
#include "controls/vehicle_wiper.hpp"

#include "controls/vehicle_rig_lookup.hpp"

namespace game {
namespace {

void WiperPart(platform::Ref<platform::GameObject>& field, platform::GameObject& root, const char* name) {
  // A missing part leaves the field as it was.
  if (platform::GameObject* part = FindRigPart(root, name)) field = part;
}

}  // namespace

void VehicleWiper::Generate() {
  platform::GameObject& root = gameObject();
  WiperPart(Wiper, root, "Wiper");
  WiperPart(WiperKiri, root, "wiper-kiri");
  WiperPart(WiperKanan, root, "wiper-kanan");
  WiperPart(SuaraWiper, root, "wiper_Suara");

  float c = 0.0f, s = 0.0f;
  // A collider centred at z 6 and 8 long puts the assembly at z 10, height 1.
  if (ColliderSpanZ(root, c, s)) PlaceRigPart(FindRigPart(root, "Wiper"), 1.0f, c + s * 0.5f);
}

void VehicleWiper::Awake() {
  if (SuaraWiper) SuaraWiper->SetActive(false);
}

}  // namespace game
