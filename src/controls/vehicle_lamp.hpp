#pragma once

#include <memory>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace game {

/// The lamps of a vehicle model: lamp surfaces, the light objects and the lamp materials, found
/// by their rig names when the model is authored (Generate) and stored with it. The light objects
/// are dark when the vehicle is created.
class VehicleLamp : public platform::Behaviour {
 public:
  template <typename T>
  using Ref = platform::Ref<T>;
  using Material = std::shared_ptr<platform::Material>;

  Ref<platform::MeshRenderer> LampuBelakang;
  Ref<platform::MeshRenderer> LampuDepan;
  Ref<platform::MeshRenderer> LampuRetingKanan;
  Ref<platform::MeshRenderer> LampuRetingKiri;
  Ref<platform::MeshRenderer> LampuBelakangG;
  Ref<platform::MeshRenderer> LampuRetingKananG;
  Ref<platform::MeshRenderer> LampuRetingKiriG;
  Ref<platform::MeshRenderer> StroboLamp;
  Ref<platform::MeshRenderer> StroboList;
  Ref<platform::GameObject> LampuNyalaDepan;
  Ref<platform::GameObject> LampuNyalaBelakang;
  Ref<platform::GameObject> LampuJauh;
  Ref<platform::GameObject> Reting;
  Material LampuMati;
  Material LampuKuning;
  Material LampuMerah;
  Material LampuPutih;
  Material LampuStroboOff;
  Material LampuStroboOn;

  /// Fills the fields from the model's parts by their rig names and places the light objects
  /// at the ends of the vehicle's box collider (authoring step; materials are set by hand).
  void Generate();

  /// Switches the light objects off.
  void Awake() override;
};

}  // namespace game
