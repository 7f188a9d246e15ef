// Traffic on the real first tile, from the drive scene: lanes, where cars appear and which way
// they face, at each density.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "drive/drive_fixture.hpp"
#include "traffic/move_path.hpp"
#include "traffic/traffic_manager.hpp"
#include "traffic/traffic_stats.hpp"

namespace {

using drive_testing::DriveScene;
using platform::GameObject;
using platform::PlayerPrefs;
using platform::Vec3;

class TrafficTile : public DriveScene {
 protected:
  void Drive(const std::string& density) {
    Route("Satu", 1, "Dua", 2);
    PlayerPrefs::SetString("Traffic", density);
    LoadPlay();
    Step(10);
  }

  std::vector<GameObject*> Cars() {
    std::vector<GameObject*> cars;
    for (GameObject* car : engine.FindGameObjectsWithTag("Car")) {
      if (car->activeInHierarchy() && car->GetComponent<game::MovePath>()) cars.push_back(car);
    }
    return cars;
  }
};

TEST_F(TrafficTile, EveryDensitysLanesAreFiniteAndOnlyTheChosenSetUpRuns) {
  Drive("High");
  std::vector<game::TrafficManager*> spawners;
  for (game::TrafficManager* manager : engine.FindObjectsOfType<game::TrafficManager>(true)) spawners.push_back(manager);
  ASSERT_EQ(spawners.size(), 9u);  // the road and the two junctions' side roads, three set-ups
  for (const game::TrafficManager* manager : spawners) {
    ASSERT_EQ(manager->points.size(), 2u);
    for (const auto& lane : manager->points) {
      for (const Vec3& p : lane) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
    EXPECT_EQ(manager->gameObject().activeInHierarchy(), manager->gameObject().transform().parent()->gameObject().name() == "TrafficHight");
  }
}

TEST_F(TrafficTile, CarsAppearNearTheBusFacingAlongTheirLanesAndNeverOnIt) {
  Drive("High");
  const Vec3 bus = gm()->player->transform().position();
  const auto cars = Cars();
  ASSERT_GT(cars.size(), 10u);
  for (GameObject* car : cars) {
    const Vec3 at = car->transform().position();
    const float d = platform::math::Distance(at, bus);
    EXPECT_LT(d, 400.0f);
    EXPECT_GT(d, 10.0f);  // the free-space test sees the bus
    const game::MovePath* path = car->GetComponent<game::MovePath>();
    const Vec3 target = path->finishPos - at;
    // Facing along its lane: the way to its target (or, at its own lane point, to the next).
    if (std::sqrt(target.x * target.x + target.z * target.z) > 1.0f) {
      EXPECT_LT(platform::math::Angle(Vec3(target.x, 0, target.z), car->transform().forward()), 30.0f);
    }
  }
}

TEST_F(TrafficTile, LowFillsClearlyLessThanHigh) {
  Drive("Low");
  const std::size_t low = Cars().size();
  engine.scenes().LoadAsync("Menu");
  Step(30);
  Drive("High");
  const std::size_t high = Cars().size();
  EXPECT_GT(high, low + low / 2) << low << " " << high;
}

}  // namespace
