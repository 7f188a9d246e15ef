#include <gtest/gtest.h>

#include "navigation/graph_scene.hpp"
#include "navigation/lane_graph_builder.hpp"
#include "support/headless_engine.hpp"

namespace navigation_test {
namespace {

using platform::Vec3;

class LaneGraphBuilderTest : public testing_support::HeadlessEngine {
 protected:
  // A straight road 100 units long along x: the keep-left lane drives +x at z = -2,
  // the other lane drives -x at z = +2, and U-turns join their ends.
  game::Nodara* BuildRoad() {
    platform::GameObject* root = engine.CreateGameObject("Road Graph");
    game::Nodara* graph = root->AddComponent<game::Nodara>();
    game::LaneGraphBuilder builder(engine, *root);
    eastbound = builder.AddLane({{0, 0, -2}, {100, 0, -2}}, 25.0f);
    westbound = builder.AddLane({{100, 0, 2}, {0, 0, 2}}, 25.0f);
    builder.Connect(eastbound.back(), westbound.front());
    builder.Connect(westbound.back(), eastbound.front());
    return graph;
  }

  std::vector<int> eastbound, westbound;
};

TEST_F(LaneGraphBuilderTest, LanesGetNodesNoFartherApartThanTheSpacing) {
  game::Nodara* graph = BuildRoad();
  Step();
  ASSERT_EQ(eastbound.size(), 5u);
  EXPECT_EQ(graph->nodes().Find(eastbound[1])->position, Vec3(25, 0, -2));
  EXPECT_EQ(graph->nodes().size(), 10u);
}

TEST_F(LaneGraphBuilderTest, PathsFollowTheDrivingDirectionOfEachLane) {
  BuildRoad();
  Step();
  Answer ahead, behind;
  // Ahead on the same lane: straight on.
  game::Nodara::FindPath({10, 0, -2}, {90, 0, -2}, Record(engine, ahead));
  Step();
  EXPECT_EQ(Positions(ahead.path).size(), 6u);  // five lane nodes and the target
  // Behind on the same lane: round the U-turns, never against the lane.
  game::Nodara::FindPath({50, 0, -2}, {20, 0, -2}, Record(engine, behind));
  Step();
  const std::vector<Vec3> route = Positions(behind.path);
  ASSERT_TRUE(behind.path.has_value());
  EXPECT_EQ(route[1], Vec3(75, 0, -2));
  EXPECT_EQ(route[3], Vec3(100, 0, 2));
}

TEST_F(LaneGraphBuilderTest, ShortPolylineAddsNothing) {
  platform::GameObject* root = engine.CreateGameObject("Road Graph");
  game::LaneGraphBuilder builder(engine, *root);
  EXPECT_TRUE(builder.AddLane({{0, 0, 0}}, 10.0f).empty());
  EXPECT_EQ(root->transform().childCount(), 2u);
}

}  // namespace
}  // namespace navigation_test
