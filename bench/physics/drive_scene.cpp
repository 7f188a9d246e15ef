/*
 * Sets up one driving scene twice, through the platform's engine and directly on Bullet, so their
 * costs can be compared. Both take terrain heights and start positions from the same functions,
 * and in both vehicle 0 is the bus and the others are simple cars. In the engine scene, inputs
 * come from components; in the bare one, Step applies them by hand before advancing the world. The
 * bare scene repeats the kit's numbers, so a change to the kit's car has to be made here as well.
 */
#include "drive_scene.hpp"

#include <algorithm>
#include <cmath>

#include "platform/kits/simple_car.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace physics_bench {
namespace {

constexpr float kThrottle = 0.3f;
constexpr float kSteer = 0.3f;
// Extra depth below the lowest terrain point, used by both scenes.
constexpr float kDepthReserve = 2.0f;

// Gentle hills between -1.5 and 1.5. Terrain and start heights both use it, so vehicles begin just
// above the ground.
float HeightAt(float x, float z) { return 1.5f * std::sin(x * 0.03f) * std::cos(z * 0.025f); }

// Drives a traffic car every physics step, as the traffic driver would.
class BenchDriver final : public platform::Behaviour {
 public:
  void Awake() override { car_ = GetComponent<platform::SimpleCar>(); }
  // Uses the pointer unchecked, so SimpleCar must already be on the object when Awake runs.
  void FixedUpdate() override { car_->Drive(kThrottle, 0.0f, 0.0f, kSteer); }

 private:
  platform::SimpleCar* car_ = nullptr;
};

// The wheel settings SimpleCar::Build uses, repeated for the bare world.
struct CarShape {
  float mass = 1200.0f;
  platform::Vec3 size{1.8f, 1.4f, 4.2f};
  float clearance = 0.3f;
};

}  // namespace

std::vector<float> Heights() {
  std::vector<float> h(kGrid * kGrid);
  // Half the terrain's width, subtracted so that the samples are centred on the origin.
  const float half = (kGrid - 1) * kCell * 0.5f;
  for (int z = 0; z < kGrid; ++z) {
    for (int x = 0; x < kGrid; ++x) h[z * kGrid + x] = HeightAt(x * kCell - half, z * kCell - half);
  }
  return h;
}

// Fills a near-square grid around the origin; the result's y is the world z. For 5 vehicles side
// is 3 and offset 30, so number 4 lands at (0, 0).
platform::Vec2 StartSpot(int i, int count) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  const float spacing = 30.0f;
  const float offset = (side - 1) * spacing * 0.5f;
  return {(i % side) * spacing - offset, (i / side) * spacing - offset};
}

std::vector<platform::Vec3> RayOrigins(int count) {
  std::vector<platform::Vec3> origins;
  std::uint32_t seed = 12345;
  for (int i = 0; i < count; ++i) {
    // A fixed seed gives the same origins in every run; the unsigned overflow is intended and well
    // defined. The top 24 bits divided by 2^24 give 0 to 1, stretched to -150 to 150.
    seed = seed * 1664525u + 1013904223u;
    const float x = (seed >> 8) / 16777216.0f * 300.0f - 150.0f;
    seed = seed * 1664525u + 1013904223u;
    const float z = (seed >> 8) / 16777216.0f * 300.0f - 150.0f;
    origins.push_back({x, 20.0f, z});
  }
  return origins;
}

OurDrive::OurDrive(int vehicles) {
  engine.time().fixedDeltaTime = kStep;
  platform::GameObject* ground = engine.CreateGameObject("Terrain");
  const float half = (kGrid - 1) * kCell * 0.5f;
  // This terrain starts at its corner and is moved back by half its width; Bullet's own height
  // field is already centred.
  ground->transform().SetPosition({-half, 0, -half});
  ground->AddComponent<platform::TerrainCollider>()->SetHeights(kGrid, kGrid, Heights(), {kCell, kCell},
                                                                kDepthReserve);
  for (int i = 0; i < vehicles; ++i) {
    const platform::Vec2 spot = StartSpot(i, vehicles);
    platform::GameObject* object = engine.CreateGameObject(i == 0 ? "Player" : "Car");
    object->transform().SetPosition({spot.x, HeightAt(spot.x, spot.y) + 0.3f, spot.y});
    if (i == 0) {
      auto* bus = object->AddComponent<platform::VehicleController>("bus");
      // The bus is given its inputs once here, while BenchDriver repeats the cars' inputs every
      // physics step.
      bus->SetThrottleInput(kThrottle);
      bus->SetSteerInput(kSteer);
    } else {
      platform::SimpleCar::Build(*object);
      object->AddComponent<BenchDriver>();
    }
  }
}

BareDrive::BareDrive(int count) : heights(Heights()) {
  world.setGravity(btVector3(0, -9.81f, 0));
  const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
  const float min_h = *lo - kDepthReserve;
  const float max_h = *hi;
  // Bullet keeps a pointer to the heights instead of copying them, so the vector must neither
  // resize nor go away while the shape is in use.
  auto terrain = std::make_unique<btHeightfieldTerrainShape>(kGrid, kGrid, heights.data(), min_h, max_h, 1, false);
  terrain->setLocalScaling(btVector3(kCell, 1, kCell));
  btTransform ground_pose;
  ground_pose.setIdentity();
  // Bullet centres the shape between its lowest and highest value, so it is moved to that
  // midpoint: with a range of -3.5 to 1.5 the origin goes to -1.
  ground_pose.setOrigin(btVector3(0, (min_h + max_h) * 0.5f, 0));
  auto ground = std::make_unique<btRigidBody>(0.0f, nullptr, terrain.get());
  ground->setWorldTransform(ground_pose);
  world.addRigidBody(ground.get());
  // Bodies and world hold plain pointers, so these lists own the objects. Moving a unique_ptr
  // leaves its object where it is.
  shapes.push_back(std::move(terrain));
  bodies.push_back(std::move(ground));

  const auto tuning = platform::LoadVehicleTuning("bus").value_or(platform::VehicleTuning{});
  for (int i = 0; i < count; ++i) {
    const platform::Vec2 spot = StartSpot(i, count);
    const bool player = i == 0;
    const CarShape car;
    const float mass = player ? tuning.mass : car.mass;
    const platform::Vec3 size = player ? tuning.chassisSize : car.size;
    const platform::Vec3 center = player ? tuning.chassisCenter : platform::Vec3(0, car.clearance + car.size.y * 0.5f, 0);
    const platform::Vec3 com = player ? tuning.centerOfMass : platform::Vec3(0, car.clearance + car.size.y * 0.3f, 0);

    auto box = std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f);
    box->setMargin(0.04f);
    auto compound = std::make_unique<btCompoundShape>(true, 1);
    btTransform child;
    child.setIdentity();
    // A Bullet body's origin is its centre of mass, so the box and wheels are shifted by -com and
    // the pose raised by com.y. For a car the box centre is at 1.0 and com at 0.72, leaving 0.28.
    child.setOrigin(btVector3(center.x - com.x, center.y - com.y, center.z - com.z));
    compound->addChildShape(child, box.get());
    btVector3 inertia;
    compound->calculateLocalInertia(mass, inertia);
    auto body = std::make_unique<btRigidBody>(mass, nullptr, compound.get(), inertia);
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(btVector3(spot.x, HeightAt(spot.x, spot.y) + 0.3f + com.y, spot.y));
    body->setWorldTransform(pose);
    // Keeps the body from falling asleep, so every step does the full work.
    body->setActivationState(DISABLE_DEACTIVATION);
    // Bullet scales velocity by (1 - damping)^step. This inverts that, so each step multiplies by
    // 1 - drag * step: with drag 0.05 and a step of 0.02, by 0.999.
    body->setDamping(0.0f, 1.0f - std::pow(1.0f - (player ? 0.1f : 0.05f) * kStep, 1.0f / kStep));
    world.addRigidBody(body.get());

    btRaycastVehicle::btVehicleTuning wheel_tuning;
    auto vehicle = std::make_unique<btRaycastVehicle>(wheel_tuning, body.get(), &raycaster);
    vehicle->setCoordinateSystem(0, 1, 2);
    auto add_wheel = [&](float x, float y, float z, float radius, float travel, float spring, float damper,
                         float slip, float roll) {
      btWheelInfo& w = vehicle->addWheel(btVector3(x - com.x, y - com.y, z - com.z), btVector3(0, -1, 0),
                                         btVector3(-1, 0, 0), travel, radius, wheel_tuning, z > 0.0f);
      // Bullet multiplies the suspension force by the chassis mass, so spring and damper are
      // divided by it first.
      w.m_suspensionStiffness = spring / mass;
      w.m_wheelsDampingCompression = damper / mass;
      w.m_wheelsDampingRelaxation = damper / mass;
      w.m_frictionSlip = slip;
      w.m_rollInfluence = roll;
      w.m_maxSuspensionTravelCm = travel * 100.0f;
      w.m_maxSuspensionForce = 5.0f * mass * 9.81f;
    };
    if (player) {
      for (const platform::AxleTuning& axle : tuning.axles) {
        for (int side = -1; side <= 1; side += 2) {
          add_wheel(side * axle.halfTrack, tuning.connectionHeight, axle.z, tuning.wheelRadius,
                    tuning.suspensionDistance, tuning.spring, tuning.damper, tuning.frictionSlip, tuning.rollInfluence);
        }
      }
    } else {
      // Each wheel carries a quarter of the weight and settles by 0.08: 2943 / 0.08 gives 36787.5.
      const float spring = car.mass * 9.81f / 4.0f / 0.08f;
      for (int w = 0; w < 4; ++w) {
        // Even wheels sit on the -x side and the first two in front, at x of 0.75 and z of 1.35
        // either way; Step relies on front wheels coming first.
        add_wheel((w % 2 == 0 ? -1.0f : 1.0f) * (car.size.x * 0.5f - 0.15f), 0.33f + 0.2f,
                  (w < 2 ? 1.0f : -1.0f) * (car.size.z * 0.5f - 0.75f), 0.33f, 0.25f, spring, spring * 0.1f, 1.4f,
                  0.1f);
      }
    }
    world.addAction(vehicle.get());
    shapes.push_back(std::move(box));
    shapes.push_back(std::move(compound));
    bodies.push_back(std::move(body));
    vehicles.push_back(std::move(vehicle));
  }
}

BareDrive::~BareDrive() {
  // The world does not own these, so they are taken out before the lists free them.
  for (auto& v : vehicles) world.removeAction(v.get());
  for (auto& b : bodies) world.removeRigidBody(b.get());
}

void BareDrive::Step() {
  // The same inputs as the kit: a third of the throttle, steering a little to the right.
  for (std::size_t i = 0; i < vehicles.size(); ++i) {
    btRaycastVehicle& v = *vehicles[i];
    const float speed = v.getRigidBody()->getLinearVelocity().dot(v.getForwardVector());
    if (i == 0) {
      for (int w = 0; w < v.getNumWheels(); ++w) {
        v.setSteeringValue(w < 2 ? 0.3f * 0.6f : 0.0f, w);
        v.applyEngineForce(w >= 2 ? 4000.0f : 0.0f, w);
      }
      continue;
    }
    const float share = std::clamp(std::abs(speed) / 25.0f, 0.0f, 1.0f);
    // At speed 12.5 share is 0.5 and the gear 3, so pull is 1200 * 0.5 * 1.167 = 700. At 25 the
    // gear is held at 4 and pull reaches zero.
    const int gear = std::clamp(1 + static_cast<int>(share * 4), 1, 4);
    const float pull = 1200.0f * (1.0f - share) * (1.5f - 0.5f * (gear - 1) / 3.0f);
    for (int w = 0; w < 4; ++w) {
      v.setSteeringValue(w < 2 ? 0.3f * 30.0f * 3.14159265f / 180.0f : 0.0f, w);
      // The torque is split between two front wheels and divided by the wheel radius to give a
      // force.
      v.applyEngineForce(w < 2 ? kThrottle * pull * 0.5f / 0.33f : 0.0f, w);
      v.setBrake(0.0f, w);
    }
  }
  // With zero substeps Bullet advances by exactly one step of the given length, without splitting
  // or saving up time.
  world.stepSimulation(kStep, 0, kStep);
}

}  // namespace physics_bench
