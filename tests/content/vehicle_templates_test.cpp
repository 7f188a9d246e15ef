/*
 * Checks the vehicle list and the templates built from it: their order, the parts a spawned
 * vehicle carries, how it drives on flat ground, and how bad list text is handled. The spawning
 * tests instantiate the templates in a headless engine and look parts up by component or by object
 * name. The driving test also feeds the shared input amounts, which the fixture zeroes before and
 * after each test. The parsing tests pass JSON text straight to ParseVehicleList and compare both
 * the result and the captured error lines, so the wording of a message is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls/vehicle_lamp.hpp"
#include "content/vehicles/vehicle_list.hpp"
#include "controls/car_input.hpp"
#include "controls/game_input.hpp"
#include "drive/spawn_manager.hpp"
#include "platform/kits/vehicle_audio.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "support/headless_engine.hpp"

namespace {

using platform::GameObject;
using platform::Vec3;

// The first descendant of that name, at any depth.
platform::Transform* Named(platform::Transform& root, const std::string& name) {
  // Depth first: a child is compared before its own descendants, and those before the next
  // sibling, so among duplicates the earliest in that order wins. The root's own name is not
  // compared.
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    platform::Transform* child = root.GetChild(i);
    if (child->gameObject().name() == name) return child;
    if (platform::Transform* found = Named(*child, name)) return found;
  }
  return nullptr;
}

class VehicleTemplates : public testing_support::HeadlessEngine {
 protected:
  // The input amounts are static and outlive a test, so a throttle left on would drive the
  // vehicles of the next one.
  void SetUp() override { game::GameInput::ZeroAll(); }
  void TearDown() override { game::GameInput::ZeroAll(); }

  void Ground() {
    GameObject* ground = engine.CreateGameObject("Ground");
    // The box is 1 high and centred at -0.5, which puts its top at y 0, where the vehicles are set
    // down.
    ground->transform().SetPosition(Vec3(0.0f, -0.5f, 0.0f));
    ground->AddComponent<platform::BoxCollider>()->SetSize(Vec3(400.0f, 1.0f, 400.0f));
  }
};

TEST_F(VehicleTemplates, FourInListOrderFromTheAssets) {
  const std::vector<content::VehicleEntry> list = content::VehicleList();
  // The size is asserted, not just expected, because the loop below indexes the four presets with
  // it.
  ASSERT_EQ(list.size(), 4u);
  const char* presets[] = {"bus", "coach", "truck", "pickup"};
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].preset, presets[i]);
  EXPECT_EQ(list[0].price, 0);
  const auto templates = content::VehicleTemplates();
  ASSERT_EQ(templates.size(), 4u);
  EXPECT_EQ(templates[0].name, list[0].name);
}

TEST_F(VehicleTemplates, EveryTemplateCarriesTheDriveComponentsAndTheRigNames) {
  // Names every model has; the doors of the look come on top.
  const char* common[] = {"Dummy", "Lampu_Belakang", "Lampu_Depan", "Lampu_Reting_Kanan", "Lampu_Reting_Kiri",
                          "LampuDepan", "LampuBelakang", "LampuJauh", "Reting", "Wiper", "wiper-kiri", "wiper-kanan",
                          "wiper_Suara", "Setir", "SpionSet", "CameraSopir", "Body"};
  // Indexed by template, so the rows follow the list order bus, coach, truck, pickup; reordering
  // the list means reordering these too.
  const std::vector<std::vector<std::string>> doors = {
      {"Pintu_Kiri", "Pintu_Kanan"}, {"Pintu_Kiri", "Pintu_Kanan", "Pintu_Mesin", "Pintu_Bagasi"}, {"Pintu_Bagasi"}, {"Pintu_Bagasi"}};
  const auto templates = content::VehicleTemplates();
  for (std::size_t i = 0; i < templates.size(); ++i) {
    SCOPED_TRACE(templates[i].name);
    // Vehicles from earlier rounds stay in the engine, so they are set 50 apart.
    GameObject* car = engine.Instantiate(templates[i], Vec3(50.0f * static_cast<float>(i), 0, 0), platform::Quat(1, 0, 0, 0));
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->tag(), "Player");
    EXPECT_NE(car->GetComponent<platform::RigidBody>(), nullptr);
    EXPECT_NE(car->GetComponent<platform::VehicleController>(), nullptr);
    EXPECT_NE(car->GetComponent<platform::VehicleAudio>(), nullptr);
    EXPECT_NE(car->GetComponent<game::SpawnManager>(), nullptr);
    EXPECT_NE(car->GetComponent<game::CarInput>(), nullptr);
    // This looks at the vehicle's root object, while the wheel count below also takes in its
    // children.
    ASSERT_EQ(car->GetComponents<platform::BoxCollider>().size(), 1u) << "one solid chassis box hears the triggers";
    EXPECT_FALSE(car->GetComponent<platform::BoxCollider>()->isTrigger());
    EXPECT_GE(car->GetComponentsInChildren<platform::WheelCollider>().size(), 4u);
    for (const char* name : common) EXPECT_NE(Named(car->transform(), name), nullptr) << name;
    for (const std::string& name : doors[i]) EXPECT_NE(Named(car->transform(), name), nullptr) << name;
    for (const char* lamp : {"Lampu_Depan", "Lampu_Belakang", "Dummy"}) {
      EXPECT_NE(Named(car->transform(), lamp)->gameObject().GetComponent<platform::MeshRenderer>(), nullptr) << lamp;
    }
    // The lamp surfaces are dark until a lamp is switched on, and their lit material glows.
    auto* headlamp = Named(car->transform(), "Lampu_Depan")->gameObject().GetComponent<platform::MeshRenderer>();
    auto* lamps = car->GetComponent<game::VehicleLamp>();
    ASSERT_NE(lamps, nullptr);
    EXPECT_EQ(headlamp->sharedMaterial(), lamps->LampuMati);
    EXPECT_TRUE(lamps->LampuPutih->HasProperty("_EmissionColor"));
  }
}

TEST_F(VehicleTemplates, EachDrivesForwardOnFlatGroundUnderTheInputAmountsAndItsWheelsSpin) {
  Ground();
  const auto templates = content::VehicleTemplates();
  for (std::size_t i = 0; i < templates.size(); ++i) {
    SCOPED_TRACE(templates[i].name);
    const float x = 40.0f * static_cast<float>(i) - 60.0f;
    GameObject* car = engine.Instantiate(templates[i], Vec3(x, 0.1f, -150.0f), platform::Quat(1, 0, 0, 0));
    Step(60);  // settle on the springs
    const Vec3 start = car->transform().position();
    platform::Transform* wheel = car->transform().Find("WheelModel 1L");
    ASSERT_NE(wheel, nullptr);
    const platform::Quat wheel_start = wheel->rotation();
    // The amount is set once and stays in force for the 300 steps, until ZeroAll.
    game::GameInput::VehicleAccel(1.0f);
    Step(300);
    // Zeroed before the checks, so the next vehicle settles without throttle. No step runs in
    // between, so the speed read below is the one reached under throttle.
    game::GameInput::ZeroAll();
    auto* vehicle = car->GetComponent<platform::VehicleController>();
    EXPECT_GT(vehicle->forwardSpeed(), 5.0f);
    EXPECT_GT(car->transform().position().z - start.z, 20.0f);
    EXPECT_NEAR(car->transform().position().x, x, 1.0f) << "straight ahead";
    EXPECT_GT(car->transform().up().y, 0.95f) << "upright";
    // The dot of two unit quaternions is the cosine of half the angle between them, and the
    // absolute value is taken because q and -q are the same rotation. Below 0.999 means that the
    // wheel ended more than about 5 degrees from where it began.
    EXPECT_LT(std::abs(glm::dot(wheel->rotation(), wheel_start)), 0.999f) << "the visible wheel turned";
    engine.Destroy(car);
    // Gives the engine a step to take the destroyed vehicle out before the next one is spawned.
    Step();
  }
}

TEST_F(VehicleTemplates, ABrokenListIsRefusedWithOneLine) {
  platform::LogCapture log;
  // Empty text, an object without a list, an empty list and an unknown style. One capture spans
  // the four, so the total of four comes to one line per text; the last entry also lacks a price,
  // and the total leaves no room for a second line about that.
  for (const char* text : {"", "{}", R"({"vehicles": []})", R"({"vehicles": [{"name": "X", "preset": "bus", "style": "Boat"}]})"}) {
    EXPECT_FALSE(content::ParseVehicleList(text).has_value()) << text;
  }
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 4u);
}

TEST_F(VehicleTemplates, AVehicleWithoutAUsablePriceKeepsItsPlaceButIsNotForSale) {
  struct Case {
    const char* price;  // the JSON of the price, or nullptr for none
    int expected;
    const char* why;    // nullptr: taken quietly
  };
  // Both ends of 0 to 2147483647 are accepted. The written form counts as well as the value:
  // 25000.0 and 3e10 are refused as not whole because a fraction or an exponent makes them
  // floating-point in JSON, while 30000000000 is an integer and fails on range. A nullptr leaves
  // the key out and "null" writes a JSON null, and the two get different messages.
  const Case cases[] = {
      {"25000", 25000, nullptr},
      {"0", 0, nullptr},
      {"2147483647", 2147483647, nullptr},
      {R"("25000")", content::kNotForSale, R"(has a price that is not a whole number ("25000"))"},
      {"25000.0", content::kNotForSale, "has a price that is not a whole number (25000.0)"},
      {nullptr, content::kNotForSale, "has no price (missing)"},
      {"-1", content::kNotForSale, "has a price outside 0 to 2147483647 (-1)"},
      {"3e10", content::kNotForSale, "has a price that is not a whole number (30000000000.0)"},
      {"30000000000", content::kNotForSale, "has a price outside 0 to 2147483647 (30000000000)"},
      {"null", content::kNotForSale, "has a price that is not a whole number (null)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price ? c.price : "no price");
    // Spliced in after the second vehicle's style, so a null price leaves that entry without the
    // key. The first vehicle is the same valid one in each case.
    const std::string price = c.price ? std::string(R"(, "price": )") + c.price : "";
    const std::string text = R"({"vehicles": [{"name": "Bus Kota", "preset": "bus", "price": 0, "style": "CityBus"},)"
                             R"( {"name": "Bus Antarkota", "preset": "coach", "style": "Coach")" + price + "}]}";
    platform::LogCapture log;
    // The path serves as the label that opens the error line; the JSON itself comes from the first
    // argument.
    const auto list = content::ParseVehicleList(text, "/assets/vehicles/list.json");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u) << "every later vehicle keeps its number";
    EXPECT_EQ((*list)[0].price, 0);
    EXPECT_EQ((*list)[1].name, "Bus Antarkota");
    EXPECT_EQ((*list)[1].price, c.expected);
    if (c.why) {
      // Asserted because back() on the next line needs an entry to exist. Vehicles are numbered
      // from 0 in the message, so "vehicle 1" is the second.
      ASSERT_EQ(log.Count(platform::LogLevel::Error), 1u);
      EXPECT_EQ(log.entries().back().text, std::string(R"(/assets/vehicles/list.json: vehicle 1 ("Bus Antarkota") )") + c.why +
                                               "; it is shown but cannot be bought");
    } else {
      EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
    }
  }
}

}  // namespace
