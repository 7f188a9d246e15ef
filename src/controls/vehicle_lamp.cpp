#include "controls/vehicle_lamp.hpp"

#include "controls/vehicle_rig_lookup.hpp"

namespace game {
namespace {

// The renderer of the part of that name, if there is one.
platform::MeshRenderer* LampRenderer(platform::GameObject& root, const char* name) {
  platform::GameObject* part = FindRigPart(root, name);
  return part ? part->GetComponent<platform::MeshRenderer>() : nullptr;
}

// A lamp surface the model must have: the field keeps what it held when the part is missing.
void LampSurface(platform::Ref<platform::MeshRenderer>& field, platform::GameObject& root, const char* name) {
  if (FindRigPart(root, name)) field = LampRenderer(root, name);
}

// An optional surface: the placeholder's renderer stands in for a missing part.
void LampOptionalSurface(platform::Ref<platform::MeshRenderer>& field, platform::GameObject& root, const char* name) {
  field = FindRigPart(root, name) ? LampRenderer(root, name) : LampRenderer(root, "Dummy");
}

void LampObject(platform::Ref<platform::GameObject>& field, platform::GameObject& root, const char* name) {
  if (platform::GameObject* part = FindRigPart(root, name)) field = part;
}

void HideLampObject(const platform::Ref<platform::GameObject>& object) {
  if (object) object->SetActive(false);
}

}  // namespace

void VehicleLamp::Generate() {
  platform::GameObject& root = gameObject();
  LampSurface(LampuBelakang, root, "Lampu_Belakang");
  LampSurface(LampuDepan, root, "Lampu_Depan");
  LampSurface(LampuRetingKanan, root, "Lampu_Reting_Kanan");
  LampSurface(LampuRetingKiri, root, "Lampu_Reting_Kiri");
  LampOptionalSurface(LampuBelakangG, root, "LampuBelakangG");
  LampOptionalSurface(LampuRetingKananG, root, "LampuRetingKananG");
  LampOptionalSurface(LampuRetingKiriG, root, "LampuRetingKiriG");
  LampOptionalSurface(StroboLamp, root, "StroboLamp");
  LampOptionalSurface(StroboList, root, "StroboList");
  LampObject(LampuNyalaDepan, root, "LampuDepan");
  LampObject(LampuNyalaBelakang, root, "LampuBelakang");
  LampObject(LampuJauh, root, "LampuJauh");
  LampObject(Reting, root, "Reting");

  float c = 0.0f, s = 0.0f;
  if (!ColliderSpanZ(root, c, s)) return;
  PlaceRigPart(FindRigPart(root, "LampuDepan"), 1.0f, c + s * 0.5f + 0.1f);
  PlaceRigPart(FindRigPart(root, "LampuBelakang"), 0.8f, c - s * 0.5f - 0.1f);
  PlaceRigPart(FindRigPart(root, "LampuJauh"), 1.0f, c + s * 0.5f + 0.2f);
}

void VehicleLamp::Awake() {
  HideLampObject(LampuNyalaDepan);
  HideLampObject(LampuNyalaBelakang);
  HideLampObject(LampuJauh);
  HideLampObject(Reting);
}

}  // namespace game
