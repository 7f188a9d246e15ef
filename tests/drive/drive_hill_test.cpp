// The player's vehicle in the real drive scene, through the gear selector, the pedal amounts and
// the input adapter: in D with the gas held from a standstill it climbs the steepest grade of
// the first tile's road.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/tiles/tile_road.hpp"
#include "content/vehicles/vehicle_list.hpp"
#include "controls/game_input.hpp"
#include "drive/game_manager.hpp"
#include "drive_fixture.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/ui/ui.hpp"

namespace {

using platform::Vec3;

class DriveOnAHill : public drive_testing::DriveScene, public ::testing::WithParamInterface<int> {
 protected:
  void LoadPlayWithVehicles() {
    engine.scenes().Register("PlayVehicles", platform::BuildAtOnce([](platform::SceneBuild& build) {
                               content::BuildPlayScene(build.engine());
                               ManagerIn(build)->Vehicle = content::VehicleTemplates();
                             }));
    LoadPlay("PlayVehicles");
  }
};

TEST_P(DriveOnAHill, InDWithTheGasHeldClimbsTheSteepestGradeOfTheFirstTile) {
  const content::TileRoad road(1);
  // The steepest metre of the road, and which way is up.
  float steepest_x = 0.0f, steepest = 0.0f;
  for (float x = 0.0f; x < 2000.0f; x += 1.0f) {
    const float rise = road.CentreAt(x + 1.0f).y - road.CentreAt(x).y;
    if (std::abs(rise) > std::abs(steepest)) steepest = rise, steepest_x = x;
  }
  const float uphill = steepest > 0.0f ? 1.0f : -1.0f;
  {
    const int car_id = GetParam();
    platform::PlayerPrefs::SetInt("CarID", car_id);
    Route("Satu", 1, "Dua", 2);
    LoadPlayWithVehicles();
    platform::GameObject* player = gm()->player.get();
    ASSERT_NE(player, nullptr);
    auto* car = player->GetComponent<platform::VehicleController>();
    ASSERT_NE(car, nullptr);
    // Stood in the uphill lane of the steep stretch, held by P.
    const Vec3 heading = road.DirectionAt(steepest_x) * uphill;
    const Vec3 spot = road.CentreAt(steepest_x) - road.LeftAt(steepest_x) * (2.0f * uphill);
    ASSERT_TRUE(platform::ui::Press(engine, "TombolP"));
    player->transform().SetPositionAndRotation(spot + Vec3(0.0f, 0.3f, 0.0f),
                                               platform::math::Euler(0.0f, std::atan2(heading.x, heading.z) * 57.2957795f, 0.0f));
    car->body()->SetVelocity(Vec3(0.0f));
    car->body()->SetAngularVelocity(Vec3(0.0f));
    Step(120);
    const Vec3 start = player->transform().position();
    ASSERT_TRUE(platform::ui::Press(engine, "TombolD"));
    game::GameInput::VehicleAccel(1.0f);
    float rolled_back = 0.0f;
    for (int frame = 0; frame < 8 * 60; ++frame) {
      Step();
      rolled_back = std::max(rolled_back, -glm::dot(player->transform().position() - start, heading));
    }
    const float climbed = glm::dot(player->transform().position() - start, heading);
    std::printf("vehicle %d on %.1f %%: %.1f m up in 8 s, rolled back %.2f m\n", car_id, std::abs(steepest) * 100.0f, climbed,
                rolled_back);
    EXPECT_LT(rolled_back, 0.3f);
    EXPECT_GT(climbed, 25.0f);
  }
}

// Each vehicle of the game's list, by its index.
INSTANTIATE_TEST_SUITE_P(EveryVehicle, DriveOnAHill, ::testing::Range(0, 4));

}  // namespace
