#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/play/play_scene.hpp"
#include "drive/lajur_traffic.hpp"
#include "drive_fixture.hpp"
#include "navigation/nodara.hpp"

namespace {

using game::LajurTraffic;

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

struct LaneSideCase {
  LajurTraffic side;
  int from, to;
  bool direct;
};

class RoadGraphLaneSide : public drive_testing::DriveScene, public ::testing::WithParamInterface<LaneSideCase> {
 protected:
  /// Loads "Play" with the drive controller set to `side`, as a map author would set it.
  void LoadPlayKeeping(LajurTraffic side) {
    engine.scenes().Register("PlaySide", platform::BuildAtOnce([side](platform::SceneBuild& build) {
                               content::BuildPlayScene(build.engine());
                               ManagerIn(build)->lajurTraffic = side;
                             }));
    LoadPlay("PlaySide");
  }

  game::NdPath PathBetween(int fromNodeID, int toNodeID) {
    const game::Nodara* graph = game::Nodara::Current();
    std::optional<game::NdPath> answer;
    game::Nodara::FindPath(graph->nodes().Find(fromNodeID)->position, graph->nodes().Find(toNodeID)->position,
                           [&answer](const game::NdPath& path) { answer = path; });
    EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }, 120));
    return answer.value_or(std::nullopt);
  }
};

constexpr int kWestNode = 5;
constexpr int kEastNode = 15;

// The tile's lanes are authored for keeping left, the lane of nodes 0, 1, 2, ... running
// east. Keeping right, its one-way connections run the other way: between two of its
// nodes the direct way (ten steps) is the one against the authored direction, and the
// authored direction leads round both ends of the tile.
TEST_P(RoadGraphLaneSide, OneWayLanesOfTheTileRunTheWayOfTheLaneSide) {
  constexpr std::size_t kDirect = 12;  // eleven lane nodes and the exact target
  const LaneSideCase c = GetParam();
  Route("Satu", 1, "Dua", 2);
  LoadPlayKeeping(c.side);
  const game::Nodara* graph = game::Nodara::Current();
  ASSERT_EQ(graph->gameObject().scene()->name(), "Terrain 1");
  ASSERT_LT(graph->nodes().Find(kWestNode)->position.x, graph->nodes().Find(kEastNode)->position.x);
  const game::NdPath path = PathBetween(c.from, c.to);
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(path->size() == kDirect, c.direct) << path->size() << " waypoints";
}

INSTANTIATE_TEST_SUITE_P(BothSidesBothWays, RoadGraphLaneSide,
                         ::testing::Values(LaneSideCase{LajurTraffic::LajurKiri, kWestNode, kEastNode, true},
                                           LaneSideCase{LajurTraffic::LajurKiri, kEastNode, kWestNode, false},
                                           LaneSideCase{LajurTraffic::LajurKanan, kWestNode, kEastNode, false},
                                           LaneSideCase{LajurTraffic::LajurKanan, kEastNode, kWestNode, true}),
                         [](const ::testing::TestParamInfo<LaneSideCase>& info) {
                           return std::string(info.param.side == LajurTraffic::LajurKiri ? "KeepLeft" : "KeepRight") +
                                  (info.param.from == kWestNode ? "Eastwards" : "Westwards");
                         });

}  // namespace
