/*
 * Checks how vehicle components find their parts by name and what state they leave them in. Tests
 * build small vehicles out of named child objects, call Generate on the lamp, wiper, door or view
 * component, then read the fields and transforms that result. The parts are made before Generate
 * is called, since that is when the names are looked up. The cabin wheel is checked first as plain
 * arithmetic and then through a running controller. The last test looks for the same wiring in the
 * four content templates.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/vehicles/vehicle_list.hpp"
#include "controls/vehicle_doors.hpp"
#include "controls/vehicle_lamp.hpp"
#include "controls/vehicle_view.hpp"
#include "controls/vehicle_wiper.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/scalar.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "support/headless_engine.hpp"

namespace {

using platform::GameObject;
using platform::Vec3;

class VehicleRig : public testing_support::HeadlessEngine {
 protected:
  // A part starts at its parent's origin, so a different position seen later was given to it by a
  // component. Ask for `renderer` when a field that holds a MeshRenderer is to end up pointing at
  // the part.
  GameObject* Part(const char* name, GameObject* parent, bool renderer = false) {
    GameObject* part = engine.CreateGameObject(name, &parent->transform());
    if (renderer) part->AddComponent<platform::MeshRenderer>();
    return part;
  }
};

// With its centre at z = 2 and a half length of 5, the collider runs from z = -3 to 7. The wiper
// belongs on the front face at 7.0, the headlamp 0.1 ahead of it at 7.1, the high one 0.2 ahead at
// 7.2, and the rear lamp 0.1 behind the back at -3.1.
TEST_F(VehicleRig, LightsAndWipersArePlacedAtTheEndsOfTheBoxCollider) {
  // A collider centred at z = 2 with length 10, on a vehicle standing off the centre line.
  GameObject* vehicle = engine.CreateGameObject("Vehicle");
  // This offset tells world from local placement: the expected world x is 0, so a part that merely
  // kept a local x of 0 would turn up at 3 and fail.
  vehicle->transform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
  auto* box = vehicle->AddComponent<platform::BoxCollider>();
  box->SetCenter(Vec3(0.0f, 1.5f, 2.0f));
  box->SetSize(Vec3(2.5f, 3.0f, 10.0f));
  GameObject* head = Part("LampuDepan", vehicle);
  GameObject* rear = Part("LampuBelakang", vehicle);
  GameObject* beam = Part("LampuJauh", vehicle);
  GameObject* wiper = Part("Wiper", vehicle);
  vehicle->AddComponent<game::VehicleLamp>()->Generate();
  vehicle->AddComponent<game::VehicleWiper>()->Generate();

  const struct {
    GameObject* part;
    Vec3 expected;
  } cases[] = {{head, {0.0f, 1.0f, 7.1f}}, {rear, {0.0f, 0.8f, -3.1f}}, {beam, {0.0f, 1.0f, 7.2f}}, {wiper, {0.0f, 1.0f, 7.0f}}};
  for (const auto& c : cases) {
    const Vec3 at = c.part->transform().position();
    EXPECT_NEAR(at.x, c.expected.x, 1e-4f) << c.part->name();
    EXPECT_NEAR(at.y, c.expected.y, 1e-4f) << c.part->name();
    EXPECT_NEAR(at.z, c.expected.z, 1e-4f) << c.part->name();
  }
}

TEST_F(VehicleRig, MissingPartsFallBackToTheDummyOrKeepTheField) {
  GameObject* vehicle = engine.CreateGameObject("Vehicle");
  // Carries a renderer because lamp fields fall back to its MeshRenderer, while door fields fall
  // back to its transform.
  GameObject* dummy = Part("Dummy", vehicle, true);
  GameObject* left = Part("Pintu_Kiri", vehicle);
  // Inactive objects are not found: this door counts as missing.
  Part("Pintu_Kanan", vehicle)->SetActive(false);
  GameObject* nested = Part("Body", vehicle);
  // Two levels below the vehicle, so a search of direct children alone would miss it.
  GameObject* tail = Part("Lampu_Belakang", nested, true);

  auto* doors = vehicle->AddComponent<game::VehicleDoors>();
  doors->Generate();
  EXPECT_EQ(doors->PintuKiri.get(), &left->transform());
  EXPECT_EQ(doors->PintuKanan.get(), &dummy->transform());
  EXPECT_EQ(doors->PintuAtas.get(), &dummy->transform());
  EXPECT_EQ(doors->PintuBawah.get(), &dummy->transform()) << "no \"Pintu_Bagasi\": the placeholder's transform";

  auto* lamp = vehicle->AddComponent<game::VehicleLamp>();
  // No lookup is meant to match this name, so LampuDepan can hold this renderer after Generate
  // only if the assignment below was left alone.
  auto* stored = Part("Stored Headlamp", vehicle, true)->GetComponent<platform::MeshRenderer>();
  lamp->LampuDepan = stored;
  lamp->Generate();
  EXPECT_EQ(lamp->LampuBelakang.get(), tail->GetComponent<platform::MeshRenderer>()) << "found at any depth";
  EXPECT_EQ(lamp->LampuDepan.get(), stored) << "no \"Lampu_Depan\": the field keeps what the model stored";
  EXPECT_EQ(lamp->StroboLamp.get(), dummy->GetComponent<platform::MeshRenderer>());
  EXPECT_EQ(lamp->LampuRetingKiriG.get(), dummy->GetComponent<platform::MeshRenderer>());
  // Unlike StroboLamp, this field takes no placeholder: with no part of its name and nothing
  // stored, it stays null.
  EXPECT_EQ(lamp->Reting.get(), nullptr);
}

TEST_F(VehicleRig, LightsSoundAndMirrorsStartSwitchedOff) {
  // The root is made through `e` but the children through Part, which uses the fixture's engine,
  // so the template has to be instantiated with that same engine.
  platform::Template model{"Model", [this](platform::Engine& e) {
                             GameObject* root = e.CreateGameObject("Model");
                             for (const char* name : {"LampuDepan", "LampuBelakang", "LampuJauh", "Reting", "wiper_Suara", "SpionSet"}) {
                               Part(name, root);
                             }
                             root->AddComponent<game::VehicleLamp>()->Generate();
                             root->AddComponent<game::VehicleWiper>()->Generate();
                             root->AddComponent<game::VehicleView>()->Generate();
                             return root;
                           }};
  GameObject* vehicle = engine.Instantiate(model);
  for (const char* name : {"LampuDepan", "LampuBelakang", "LampuJauh", "Reting", "wiper_Suara", "SpionSet"}) {
    // Find has to return a child even when it is switched off, or the assert would stop the test
    // before the state is looked at.
    const platform::Transform* part = vehicle->transform().Find(name);
    ASSERT_NE(part, nullptr) << name;
    EXPECT_FALSE(part->gameObject().activeSelf()) << name;
  }
}

// `degrees` is the wheel's travel from lock to lock, so half of it belongs to full steer: 15 of 30
// with 420 gives -(420 / 2) * 15 / 30 = -105. A maximum of zero or less gives 0 instead of a
// division.
TEST(VehicleViewWheel, CabinWheelTurnsAgainstTheSteerAngle) {
  const struct {
    float degrees, steer, max, expected;
  } cases[] = {{420.0f, 15.0f, 30.0f, -105.0f}, {420.0f, -30.0f, 30.0f, 210.0f}, {540.0f, 30.0f, 30.0f, -270.0f},
               {420.0f, 10.0f, 0.0f, 0.0f},     {420.0f, 10.0f, -5.0f, 0.0f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(game::VehicleView::CabinWheelAngle(c.degrees, c.steer, c.max), c.expected)
        << c.steer << " of " << c.max;
  }
}

TEST_F(VehicleRig, CabinWheelFollowsTheVehiclesSteerAngleAndKeepsItsTilt) {
  platform::VehicleTuning tuning;
  tuning.maxSteerAngle = 30.0f;
  // Equal limits at low and high speed keep speed out of the sum: an input of 0.5 means 15
  // degrees.
  tuning.highSpeedSteerAngle = 30.0f;
  GameObject* vehicle = engine.CreateGameObject("Vehicle");
  auto* physics = vehicle->AddComponent<platform::VehicleController>(tuning);
  GameObject* wheel = Part("Setir", vehicle);
  wheel->transform().SetLocalEulerAngles(Vec3(-50.0f, 0.0f, 0.0f));
  vehicle->AddComponent<game::VehicleView>()->Generate();

  physics->SetSteerInput(0.5f);
  Step(3);
  // The wheel is turned by the angle the controller reports, so make sure that it has reached 15
  // before judging the wheel.
  ASSERT_NEAR(physics->currentSteerAngle(), 15.0f, 1e-4f);
  const Vec3 euler = wheel->transform().localEulerAngles();
  // -105 follows only from a travel of 420 degrees, which the view must therefore have by default.
  // DeltaAngle gives the signed form, so a reading of 255 counts as -105 too.
  EXPECT_NEAR(platform::math::DeltaAngle(0.0f, euler.z), -105.0f, 1e-3f);
  EXPECT_NEAR(platform::math::DeltaAngle(0.0f, euler.x), -50.0f, 1e-3f);
}

TEST_F(VehicleRig, EveryVehicleTemplateIsFoundComplete) {
  const auto templates = content::VehicleTemplates();
  ASSERT_EQ(templates.size(), 4u);
  for (std::size_t i = 0; i < templates.size(); ++i) {
    SCOPED_TRACE(templates[i].name);
    // Spaced 100 m apart because the earlier vehicles stay in the scene and must not touch the new
    // one.
    GameObject* vehicle = engine.Instantiate(templates[i], Vec3(100.0f * static_cast<float>(i), 0.0f, 0.0f),
                                             platform::math::Identity());
    const platform::Transform* dummy = vehicle->transform().Find("Dummy");
    ASSERT_NE(dummy, nullptr);

    auto* lamp = vehicle->GetComponent<game::VehicleLamp>();
    ASSERT_NE(lamp, nullptr);
    // These need only be set; the placeholder will do where a model lacks the lamp.
    for (const auto* field : {&lamp->LampuBelakang, &lamp->LampuDepan, &lamp->LampuRetingKanan, &lamp->LampuRetingKiri,
                              &lamp->LampuBelakangG, &lamp->LampuRetingKananG, &lamp->LampuRetingKiriG,
                              &lamp->StroboLamp, &lamp->StroboList}) {
      EXPECT_TRUE(*field);
    }
    for (const auto* field : {&lamp->LampuNyalaDepan, &lamp->LampuNyalaBelakang, &lamp->LampuJauh, &lamp->Reting}) {
      ASSERT_TRUE(*field);
      EXPECT_FALSE((*field)->activeSelf()) << (*field)->name() << " is dark at creation";
    }
    for (const auto* material : {&lamp->LampuMati, &lamp->LampuKuning, &lamp->LampuMerah, &lamp->LampuPutih,
                                 &lamp->LampuStroboOff, &lamp->LampuStroboOn}) {
      EXPECT_NE(*material, nullptr);
    }
    // Only the pickup carries strobe lamps; the others point them at the placeholder.
    const bool strobes = templates[i].name == "Pickup";
    EXPECT_EQ(lamp->StroboLamp->name(), strobes ? "StroboLamp" : "Dummy");
    EXPECT_EQ(lamp->StroboList->name(), strobes ? "StroboList" : "Dummy");

    auto* doors = vehicle->GetComponent<game::VehicleDoors>();
    ASSERT_NE(doors, nullptr);
    // Each door is the model's own hinge of that name, or the placeholder when the model has none.
    const struct {
      const platform::Ref<platform::Transform>* field;
      const char* name;
    } hinges[] = {{&doors->PintuKiri, "Pintu_Kiri"}, {&doors->PintuKanan, "Pintu_Kanan"},
                  {&doors->PintuAtas, "Pintu_Mesin"}, {&doors->PintuBawah, "Pintu_Bagasi"},
                  {&doors->PintuDouble1, "no double door"}, {&doors->PintuDouble2, "no double door"}};
    // "no double door" matches no part, so Find gives null and both double doors are expected at
    // the dummy. Field and part names differ for two others: PintuAtas goes with "Pintu_Mesin" and
    // PintuBawah with "Pintu_Bagasi".
    for (const auto& hinge : hinges) {
      ASSERT_TRUE(*hinge.field) << hinge.name;
      const platform::Transform* own = vehicle->transform().Find(hinge.name);
      EXPECT_EQ(hinge.field->get(), own ? own : dummy) << hinge.name;
    }

    auto* wiper = vehicle->GetComponent<game::VehicleWiper>();
    ASSERT_NE(wiper, nullptr);
    EXPECT_TRUE(wiper->Wiper && wiper->WiperKiri && wiper->WiperKanan && wiper->SuaraWiper);
    EXPECT_FALSE(wiper->SuaraWiper->activeSelf());

    auto* view = vehicle->GetComponent<game::VehicleView>();
    ASSERT_NE(view, nullptr);
    // The id equals the template's index, so reordering VehicleTemplates means changing the ids
    // with it.
    EXPECT_EQ(view->carID, static_cast<int>(i));
    EXPECT_TRUE(view->steeringWheel && view->driverView && view->Spion);
    // Several vehicles exist by now, so this also shows that the view took the controller of its
    // own vehicle and not another's.
    EXPECT_EQ(view->m_vehicle.get(), vehicle->GetComponent<platform::VehicleController>());
    EXPECT_FALSE(view->Spion->activeSelf());
  }
}

}  // namespace
