/*
 * Drives a SimpleCar on a flat slab in a running engine and checks its steering, speed, braking,
 * wheel models and wheel list. The fixture builds the car and lets it settle, so its tests start
 * from a car at rest. Drive hands over the inputs and Steps runs the frames in which physics acts
 * on them, so a check on motion needs steps in between. The last test does without the fixture to
 * get a car with no wheels.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/kits/simple_car.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace kits_test {
namespace {

using platform::GameObject;
using platform::SimpleCar;

class TrafficCar : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* ground = engine.CreateGameObject("Ground");
    // The slab is 1 m thick, so a centre at y = -0.5 puts its top at y = 0, which the tyre height
    // check relies on.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<platform::BoxCollider>()->SetSize({600, 1, 600});
    GameObject* object = engine.CreateGameObject("Car");
    object->transform().SetPosition({0, 0.1f, 0});
    car = SimpleCar::Build(*object);
    Steps(50);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 50.0f);
  }
  platform::Engine engine;
  SimpleCar* car = nullptr;
};

TEST_F(TrafficCar, WheelListHasPositionsSteeringAndGrounding) {
  ASSERT_EQ(car->wheels().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(car->wheels()[i]->isGrounded());
    EXPECT_EQ(car->wheels()[i]->positionInVehicle().z > 0.0f, i < 2);  // front wheels first
  }
  car->Drive(0, 0, 0, 0.5f);
  // Read without a step in between: Drive sets the wheel angle itself, 15 degrees for half
  // steering, and leaves the rear wheel straight.
  EXPECT_FLOAT_EQ(car->wheels()[0]->steerAngle(), 15.0f);
  EXPECT_FLOAT_EQ(car->wheels()[2]->steerAngle(), 0.0f);
}

TEST_F(TrafficCar, DriveSteersTheCarAlongACurveToTheRight) {
  const platform::Vec3 start = car->transform().position();
  float turned = 0.0f;
  for (int i = 0; i < 150; ++i) {
    car->Drive(0.6f, 0, 0, 0.5f);
    const platform::Vec3 before = car->transform().forward();
    Steps(1);
    // Summed step by step because a signed angle between two directions stops at 180 degrees;
    // positive is a turn to the right.
    turned += platform::math::SignedAngle(before, car->transform().forward(), {0, 1, 0});
  }
  const platform::Vec3 moved = car->transform().position() - start;
  std::printf("traffic car on a curve: turned %.0f deg, moved (%.1f, %.1f), speed %.1f m/s, gear %d\n", turned,
              moved.x, moved.z, car->forwardSpeed(), car->currentGear());
  EXPECT_GT(turned, 45.0f);
  EXPECT_GT(moved.x, 2.0f);  // curving to the right of where it faced
  EXPECT_GT(car->forwardSpeed(), 2.0f);
  EXPECT_GT(car->transform().up().y, 0.9f);
}

TEST_F(TrafficCar, FootbrakeAndHandbrakeStopTheCarAndInputsAreClamped) {
  for (int i = 0; i < 150; ++i) {
    car->Drive(5.0f, 0, 0, 0);
    Steps(1);
  }
  EXPECT_GT(car->forwardSpeed(), 5.0f);
  EXPECT_LE(car->forwardSpeed(), car->topSpeed + 0.5f);
  for (int i = 0; i < 250; ++i) {
    // The footbrake is passed as a negative number, -1 being full. The NaN steering must end as an
    // angle of 0, not reach the wheel.
    car->Drive(0, -1.0f, 1.0f, std::nanf(""));
    Steps(1);
  }
  EXPECT_NEAR(car->forwardSpeed(), 0.0f, 0.1f);
  EXPECT_EQ(car->wheels()[0]->steerAngle(), 0.0f);
  EXPECT_EQ(car->wheels()[0]->brakeTorque(), car->maxBrakeTorque);
}

TEST_F(TrafficCar, WheelModelsArePosedOnTheirSuspension) {
  platform::WheelCollider* wheel = car->wheels()[0];
  GameObject* model = engine.CreateGameObject("Tyre", &car->transform());
  wheel->wheelModel = &model->transform();
  car->Drive(0, 0, 0, 1.0f);
  Steps(5);
  const float hang = wheel->transform().position().y - model->transform().position().y;
  EXPECT_NEAR(hang, wheel->suspensionLength(), 1e-3f);
  EXPECT_NEAR(model->transform().position().y, wheel->radius, 0.02f);  // the tyre stands on the ground
  EXPECT_GT(model->transform().forward().x, 0.3f);                     // and is steered right
}

TEST_F(TrafficCar, DestroyedWheelDropsOutOfTheList) {
  engine.Destroy(&car->wheels()[3]->gameObject());
  // Destruction takes effect during a frame, so the list is counted after a step. The drive that
  // follows has no check of its own; it must merely run with three wheels.
  Steps(1);
  EXPECT_EQ(car->wheels().size(), 3u);
  car->Drive(1, 0, 0, 1);
  Steps(10);
}

// A pooled car is switched off and handed out again elsewhere: it stands on all four wheels there.
TEST_F(TrafficCar, CarSwitchedOffAndOnElsewhereStandsOnItsWheels) {
  const float rest_height = car->transform().position().y;
  car->gameObject().SetActive(false);
  Steps(5);
  car->transform().SetPosition({40, 0.1f, 0});
  car->gameObject().SetActive(true);
  Steps(50);
  ASSERT_EQ(car->wheels().size(), 4u);
  for (const auto* wheel : car->wheels()) EXPECT_TRUE(wheel->isGrounded());
  EXPECT_NEAR(car->transform().position().y, rest_height, 0.02f);
  EXPECT_NEAR(car->transform().position().x, 40.0f, 0.05f);
}

TEST(TrafficCarParts, CarWithoutWheelsIgnoresDrive) {
  platform::Engine engine;
  GameObject* bare = engine.CreateGameObject("Bare");
  auto* car = bare->AddComponent<SimpleCar>();
  car->Drive(1, -1, 1, 1);
  EXPECT_TRUE(car->wheels().empty());
  EXPECT_EQ(car->forwardSpeed(), 0.0f);
}

}  // namespace
}  // namespace kits_test
