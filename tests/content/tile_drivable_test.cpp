// Every vehicle on the real tiles, physics only: off the road it climbs back on over the kerb
// and shoulder, and from a standstill with the gas held it climbs the steepest grade of each tile.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/tiles/tile_road.hpp"
#include "content/tiles/tile_road_mesh.hpp"
#include "content/tiles/tile_scene.hpp"
#include "content/tiles/tile_terrain.hpp"
#include "platform/engine/scene.hpp"
#include "platform/kits/road_surface.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/kits/vehicle_tuning.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace {

using platform::GameObject;
using platform::Vec3;
using platform::VehicleController;

constexpr float kStep = 1.0f / 50.0f;
constexpr float kDegrees = 57.2957795f;
const char* const kVehicles[] = {"bus", "coach", "truck", "pickup"};

class TileDriving : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::PlayerPrefs::InstallMemoryStore();
    content::RegisterTileScenes(engine);
    engine.scenes().Register("Base", platform::BuildAtOnce([](platform::SceneBuild&) {}));
    engine.scenes().LoadAsync("Base");
    engine.Frame(kStep);
  }
  void TearDown() override { platform::PlayerPrefs::InstallMemoryStore(); }

  void Load(int tile) {
    auto loading = engine.scenes().LoadAsync("Terrain " + std::to_string(tile), platform::LoadSceneMode::Additive);
    for (int i = 0; i < 200 && !loading->isDone(); ++i) engine.Frame(kStep);
    ASSERT_TRUE(loading->isDone());
    engine.Frame(kStep);
  }

  // The vehicle's physics as the game builds it, standing on the ground under `at`, facing
  // `heading`, brakes on.
  VehicleController& Spawn(const std::string& preset, Vec3 at, const Vec3& heading) {
    const platform::VehicleTuning tuning = platform::LoadVehicleTuning(preset).value_or(platform::VehicleTuning{});
    const auto ground = platform::PhysicsWorld::Of(engine).Raycast(at + Vec3(0.0f, 50.0f, 0.0f), Vec3(0, -1, 0), 100.0f);
    if (ground) at.y = ground->point.y;
    GameObject* car = engine.CreateGameObject(preset);
    car->transform().SetPosition(at + Vec3(0.0f, tuning.wheelRadius - tuning.connectionHeight + tuning.suspensionDistance, 0.0f));
    car->transform().SetRotation(platform::math::Euler(0.0f, std::atan2(heading.x, heading.z) * kDegrees, 0.0f));
    auto* body = car->AddComponent<platform::RigidBody>();
    body->SetMass(tuning.mass);
    body->SetCenterOfMass(tuning.centerOfMass);
    body->SetAngularDrag(0.1f);
    auto* chassis = car->AddComponent<platform::BoxCollider>();
    chassis->SetSize(tuning.chassisSize);
    chassis->SetCenter(tuning.chassisCenter);
    for (std::size_t axle = 0; axle < tuning.axles.size(); ++axle) {
      for (int side = -1; side <= 1; side += 2) platform::AddTunedWheel(engine, car->transform(), tuning, axle, side);
    }
    auto* controller = car->AddComponent<VehicleController>(tuning);
    controller->SetBrakeInput(1.0f);
    for (int i = 0; i < 75; ++i) engine.Frame(kStep);
    return *controller;
  }

  VehicleController& SpawnBeside(const std::string& vehicle, const content::TileRoad& road, float localX, int side,
                                 float angle);

  // One physics step of a driver holding the gas in D: the pedals move as the input adapter
  // moves them (throttle up by 0.02 a step, brake off by 0.3).
  void HoldGas(VehicleController& car) {
    car.SetThrottleInput(std::min(1.0f, car.throttleInput() + 0.02f));
    car.SetBrakeInput(std::max(0.0f, car.brakeInput() - 0.3f));
    engine.Frame(kStep);
  }

  platform::Engine engine;
};

// Whether a wheel stands on the road's surface: its paving or the top of a kerb.
bool OnTheRoad(const VehicleController& car) {
  const auto wheels = car.wheels();
  return std::any_of(wheels.begin(), wheels.end(), [](const platform::WheelCollider* w) { return platform::IsOnRoadSurface(*w); });
}

// Offsets across the road of the chassis' corners, from its centre, for a heading.
float NearestCornerOffset(const platform::VehicleTuning& t, const Vec3& heading, const Vec3& outward) {
  const Vec3 right(heading.z, 0.0f, -heading.x);
  float nearest = 0.0f;
  for (const float x : {-1.0f, 1.0f}) {
    for (const float z : {-1.0f, 1.0f}) {
      const Vec3 corner = right * (x * t.chassisSize.x * 0.5f) + heading * (t.chassisCenter.z + z * t.chassisSize.z * 0.5f);
      nearest = std::min(nearest, glm::dot(corner, outward));
    }
  }
  return nearest;
}

// The side of the road at tile-local x with no guard rail within 40 m.
int OpenSide(const content::TileRoad& road, const content::TileTerrain& terrain, float localX) {
  for (const int side : {1, -1}) {
    bool rail = false;
    for (float dx = -40.0f; dx <= 40.0f && !rail; dx += 5.0f) rail = content::RailAt(road, terrain, localX + dx, side);
    if (!rail) return side;
  }
  return 1;
}

struct Place {
  const char* name;
  float localX;
};
constexpr int kPlaceTile = 3;
const Place kPlaces[] = {{"straight", 150.0f}, {"bend", 550.0f}, {"city street", 1000.0f}};

// On the grass just past the foot of the shoulder, at `angle` degrees to the road, facing it.
VehicleController& TileDriving::SpawnBeside(const std::string& vehicle, const content::TileRoad& road, float localX, int side,
                                            float angle) {
  const platform::VehicleTuning tuning = platform::LoadVehicleTuning(vehicle).value_or(platform::VehicleTuning{});
  const Vec3 outward = road.LeftAt(localX) * static_cast<float>(side);
  const float a = angle / kDegrees;
  const Vec3 heading = road.DirectionAt(localX) * std::cos(a) - outward * std::sin(a);
  const float offset = content::TileRoadEdge::kShoulderEnd + 0.5f - NearestCornerOffset(tuning, heading, outward);
  return Spawn(vehicle, road.CentreAt(localX) + outward * offset, heading);
}

// Gas held: a wheel is on the road within 5 s, on a straight open road, a bend and a city street.
TEST_F(TileDriving, EveryVehicleClimbsBackOntoTheRoadFromTheGrass) {
  const content::TileRoad road(kPlaceTile);
  const content::TileTerrain terrain(road);
  Load(kPlaceTile);
  for (const Place& place : kPlaces) {
    const int side = OpenSide(road, terrain, place.localX);
    for (const char* vehicle : kVehicles) {
      for (const float angle : {15.0f, 45.0f, 90.0f}) {
        SCOPED_TRACE(std::string(place.name) + ", " + vehicle + " at " + std::to_string(static_cast<int>(angle)) + "°");
        VehicleController& car = SpawnBeside(vehicle, road, place.localX, side, angle);
        ASSERT_FALSE(OnTheRoad(car));
        float seconds = 0.0f;
        while (seconds < 5.0f && !OnTheRoad(car)) {
          HoldGas(car);
          seconds += kStep;
        }
        std::printf("%s, %s at %.0f deg: on the road after %.2f s at %.1f m/s\n", place.name, vehicle, angle, seconds,
                    car.forwardSpeed());
        EXPECT_TRUE(OnTheRoad(car));
        engine.Destroy(&car.gameObject());
        engine.Frame(kStep);
      }
    }
  }
}

// Held to a walking pace (no run-up), every vehicle climbs the shoulder and the kerb and gets a
// front wheel onto the paving, at every angle.
TEST_F(TileDriving, EveryVehicleCreepsOverTheShoulderAndKerbAtWalkingPace) {
  constexpr float kWalk = 1.4f;
  const content::TileRoad road(kPlaceTile);
  const content::TileTerrain terrain(road);
  Load(kPlaceTile);
  for (const Place& place : kPlaces) {
    const int side = OpenSide(road, terrain, place.localX);
    for (const char* vehicle : kVehicles) {
      for (const float angle : {15.0f, 45.0f, 90.0f}) {
        SCOPED_TRACE(std::string(place.name) + ", " + vehicle + " at " + std::to_string(static_cast<int>(angle)) + "°");
        VehicleController& car = SpawnBeside(vehicle, road, place.localX, side, angle);
        float seconds = 0.0f, fastest = 0.0f;
        bool paved = false;
        while (seconds < 30.0f && !paved) {
          const float speed = car.forwardSpeed();
          car.SetThrottleInput(speed < kWalk ? 1.0f : 0.0f);
          car.SetBrakeInput(speed > kWalk + 0.3f ? 0.5f : 0.0f);
          engine.Frame(kStep);
          seconds += kStep;
          fastest = std::max(fastest, car.forwardSpeed());
          for (platform::WheelCollider* wheel : car.wheels()) {
            const auto hit = wheel->GetGroundHit();
            paved = paved || (platform::IsOnRoadSurface(*wheel) &&
                              std::abs(road.SignedOffset(hit->point.x, hit->point.z)) < content::TileRoad::kHalfWidth);
          }
        }
        std::printf("%s, %s at %.0f deg at walking pace: on the paving after %.1f s, never over %.1f m/s\n", place.name,
                    vehicle, angle, seconds, fastest);
        EXPECT_TRUE(paved);
        EXPECT_LT(fastest, kWalk + 1.0f);
        engine.Destroy(&car.gameObject());
        engine.Frame(kStep);
      }
    }
  }
}

// The steepest stretch of each tile's road, from its centre line: where it is and which way is up.
struct Grade {
  float localX = 0.0f;
  float percent = 0.0f;
  float uphill = 1.0f;  // along +x or −x
};

Grade SteepestGrade(const content::TileRoad& road) {
  Grade steepest;
  for (float x = 0.0f; x < 2000.0f; x += 1.0f) {
    const Vec3 a = road.CentreAt(x), b = road.CentreAt(x + 1.0f);
    const float run = std::hypot(b.x - a.x, b.z - a.z);
    const float percent = (b.y - a.y) / run * 100.0f;
    if (std::abs(percent) > steepest.percent) steepest = {x, std::abs(percent), percent > 0.0f ? 1.0f : -1.0f};
  }
  return steepest;
}

// The grades of the roads are those of a road: none over 12 %.
TEST(TileGrades, NoRoadIsSteeperThanTwelvePercent) {
  for (int tile = 1; tile <= 8; ++tile) {
    const Grade g = SteepestGrade(content::TileRoad(tile));
    EXPECT_GT(g.percent, 0.5f) << tile;
    EXPECT_LT(g.percent, 12.0f) << tile;
  }
}

// Standing in the uphill lane at the steepest point of each tile, in D with the gas held from a
// standstill: every vehicle drives uphill at once and never rolls back.
TEST_F(TileDriving, EveryVehicleClimbsTheSteepestGradeOfEveryTileFromAStandstill) {
  for (int tile = 1; tile <= 8; ++tile) {
    Load(tile);
    const content::TileRoad road(tile);
    const Grade grade = SteepestGrade(road);
    for (const char* vehicle : kVehicles) {
      SCOPED_TRACE("tile " + std::to_string(tile) + ", " + vehicle);
      const Vec3 heading = road.DirectionAt(grade.localX) * grade.uphill;
      const Vec3 lane = road.LeftAt(grade.localX) * (-2.0f * grade.uphill);  // either lane serves
      VehicleController& car = Spawn(vehicle, road.CentreAt(grade.localX) + lane, heading);
      const Vec3 start = car.transform().position();
      float rolled_back = 0.0f;
      for (int i = 0; i < static_cast<int>(8.0f / kStep); ++i) {
        HoldGas(car);
        rolled_back = std::max(rolled_back, -glm::dot(car.transform().position() - start, heading));
      }
      const float climbed = glm::dot(car.transform().position() - start, heading);
      std::printf("tile %d, %.1f %% at x %.0f, %s: %.1f m up in 8 s, rolled back %.2f m, %.1f m/s\n", tile, grade.percent,
                  grade.localX, vehicle, climbed, rolled_back, car.forwardSpeed());
      EXPECT_LT(rolled_back, 0.3f);
      EXPECT_GT(climbed, 25.0f);
      engine.Destroy(&car.gameObject());
      engine.Frame(kStep);
    }
    engine.scenes().UnloadAsync("Terrain " + std::to_string(tile));
    for (int i = 0; i < 5; ++i) engine.Frame(kStep);
  }
}

}  // namespace
