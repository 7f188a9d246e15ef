#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "drive_fixture.hpp"
#include "navigation/nodara.hpp"

namespace {

class RoadGraph : public drive_testing::DriveScene, public ::testing::WithParamInterface<int> {};

// On every tile the route guidance asks the tile's road graph for the way from the
// vehicle to the destination city, which may lie tiles away: the graph answers with the
// way to its own nearest point.
TEST_P(RoadGraph, APathFromTheVehicleToTheDestinationIsAnswered) {
  const char* const slots[] = {"Satu", "Dua", "Tiga", "Empat", "Lima", "Enam", "Tujuh", "Delapan"};
  const int tile = GetParam();
  const int destination = tile == 8 ? 1 : 8;
  Route(slots[tile - 1], tile, slots[destination - 1], destination);
  LoadPlay();
  game::GameManager* manager = gm();
  ASSERT_TRUE(manager && manager->player && manager->finishPoint);
  std::optional<std::size_t> waypoints;
  game::Nodara::FindPath(manager->player->transform().position(), manager->finishPoint->transform().position(),
                         [&waypoints](const game::NdPath& path) { waypoints = path ? path->size() : 0; });
  ASSERT_TRUE(StepUntil([&] { return waypoints.has_value(); }, 120));
  EXPECT_GT(*waypoints, 1u);
  EXPECT_EQ(game::Nodara::Current()->gameObject().scene()->name(), "Terrain " + std::to_string(tile));
}

INSTANTIATE_TEST_SUITE_P(EveryTile, RoadGraph, ::testing::Range(1, 9));

}  // namespace
