/*
 * Path requests are run against small graphs built by hand, and the answers are checked for route,
 * call count and frame. Most tests build a graph, step one frame so that it reads its nodes, send
 * a request with a recording callback, then step again until the graph has served it. Requests go
 * either through the static FindPath, which uses the current graph, or through PathFind on a given
 * graph. A search spends a limited number of node expansions per frame, so the number of steps
 * after a request matters.
 */
#include <gtest/gtest.h>

#include "navigation/graph_scene.hpp"
#include "navigation/nodara_node.hpp"
#include "platform/log/log.hpp"
#include "support/headless_engine.hpp"

namespace navigation_test {
namespace {

using game::NodaraConnectionTypes;
using platform::Vec3;

class NodaraTest : public testing_support::HeadlessEngine {};

TEST_F(NodaraTest, OriginAndTargetNearTheSameNodeGiveThatNodeAndTheTarget) {
  BuildLine(engine, 3);
  Step();
  Answer answer;
  // Both points are closest to the node at (10, 0, 0), so the path is that one node and then the
  // exact target. The start point itself is not part of an answer.
  game::Nodara::FindPath({9, 0, 1}, {11, 0, -1}, Record(engine, answer));
  Step();
  EXPECT_EQ(Positions(answer.path), (std::vector<Vec3>{{10, 0, 0}, {11, 0, -1}}));
}

TEST_F(NodaraTest, PathRunsFromStartNodeThroughTheGraphToTheExactTarget) {
  BuildLine(engine, 4);
  Step();
  Answer answer;
  game::Nodara::FindPath({-3, 0, 0}, {31, 0, 2}, Record(engine, answer));
  Step();
  EXPECT_EQ(Positions(answer.path), (std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {31, 0, 2}}));
}

// A diamond with two routes of equal cost: the neighbour that entered the open set first wins.
TEST_F(NodaraTest, EqualCostsGoToTheNodeThatEnteredTheOpenSetFirst) {
  struct Case {
    std::vector<ConnectionSpec> connections;
    Vec3 via;
  };
  // Each leg is about 14.14 long, so both routes cost about 28.28 and cost alone cannot choose.
  // The cases differ only in whether 0-1 or 0-2 is listed first, and that order decides the middle
  // node.
  const std::vector<Case> cases{
      {{{0, 1}, {0, 2}, {1, 3}, {2, 3}}, {10, 0, 10}},
      {{{0, 2}, {0, 1}, {1, 3}, {2, 3}}, {10, 0, -10}},
  };
  for (const Case& c : cases) {
    // Each case has its own engine, gone at the end of the loop body, so the static FindPath does
    // not meet the graph of the case before.
    platform::Engine local;
    BuildGraphObject(local, {{0, {0, 0, 0}}, {1, {10, 0, 10}}, {2, {10, 0, -10}}, {3, {20, 0, 0}}}, c.connections);
    local.Frame(1.0f / 60.0f);
    Answer answer;
    game::Nodara::FindPath({0, 0, 0}, {20, 0, 0}, Record(local, answer));
    local.Frame(1.0f / 60.0f);
    // The end shows up twice: once as the position of node 3 and once as the exact target, which
    // is appended even when the two coincide.
    EXPECT_EQ(Positions(answer.path), (std::vector<Vec3>{{0, 0, 0}, c.via, {20, 0, 0}, {20, 0, 0}}));
  }
}

TEST_F(NodaraTest, DisabledConnectionIsStoredBothWaysButNeverFollowed) {
  // The last field marks the connection as disabled. Being bidirectional, it must be stored in
  // both nodes, each with the flag set.
  game::Nodara* graph = BuildGraphObject(engine, {{0, {0, 0, 0}}, {1, {10, 0, 0}}}, {{0, 1, NodaraConnectionTypes::Bidirectional, true}});
  Step();
  ASSERT_NE(graph->nodes().Find(0)->FindConnection(1), nullptr);
  ASSERT_NE(graph->nodes().Find(1)->FindConnection(0), nullptr);
  EXPECT_TRUE(graph->nodes().Find(0)->FindConnection(1)->disabled);
  EXPECT_TRUE(graph->nodes().Find(1)->FindConnection(0)->disabled);
  Answer answer;
  game::Nodara::FindPath({0, 0, 0}, {10, 0, 0}, Record(engine, answer));
  Step();
  // Having no route still calls the callback, with an empty path, so a caller is not left waiting.
  EXPECT_TRUE(answer.called);
  EXPECT_FALSE(answer.path.has_value());
}

TEST_F(NodaraTest, FrameBudgetDecidesTheFrameOfTheAnswer) {
  struct Case {
    int limit;
    int framesAfterStart;
  };
  // The delay is 5 / limit, rounded down, for five expansions. Limit 2 spends 2 + 2 + 1 and
  // answers two frames after the start. Limit 5 uses up its whole budget on the last expansion, so
  // the answer slips to the next frame, while 200 has budget left and answers in the starting
  // frame.
  for (const Case& c : {Case{1, 5}, Case{2, 2}, Case{5, 1}, Case{200, 0}}) {
    platform::Engine local;
    game::Nodara* graph = BuildLine(local, 5, c.limit);
    local.Frame(1.0f / 60.0f);
    Answer answer;
    game::Nodara::FindPath({0, 0, 0}, {40, 0, 0}, Record(local, answer));
    local.Frame(1.0f / 60.0f);
    // This is the count of the frame that began the search, so an answer given in that same frame
    // has a difference of 0.
    const long long started = local.time().frameCount;
    for (int i = 0; i < 10; ++i) local.Frame(1.0f / 60.0f);
    // The budget spreads the work but does not change it: all five nodes are expanded, the goal
    // included.
    EXPECT_EQ(graph->lastExpansions(), 5u);
    EXPECT_EQ(answer.frame - started, c.framesAfterStart) << "limit " << c.limit;
  }
}

TEST_F(NodaraTest, RequestsAreAnsweredInOrderOnePerSearch) {
  BuildLine(engine, 4);
  Step();
  Answer first, second;
  game::Nodara::FindPath({0, 0, 0}, {30, 0, 0}, Record(engine, first));
  game::Nodara::FindPath({30, 0, 0}, {0, 0, 0}, Record(engine, second));
  Step(3);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
  // A four-node search fits in one frame here, but the next request has to wait for the following
  // frame.
  EXPECT_EQ(second.frame, first.frame + 1);
}

TEST_F(NodaraTest, MissingChildrenLogTheirErrorAndEveryRequestGetsNothing) {
  struct Case {
    std::vector<std::string> children;
    std::string error;
  };
  const std::vector<Case> cases{{{"Connections"}, "Missing Nodara child object 'Nodes'."},
                                {{"Nodes"}, "Missing Nodara child object 'Connections'."}};
  for (const Case& c : cases) {
    // The capture must exist before the first frame, because that is when the graph looks for its
    // children and logs the error.
    platform::LogCapture log;
    platform::Engine local;
    platform::GameObject* root = local.CreateGameObject("Road Graph");
    root->AddComponent<game::Nodara>();
    // Just one of the two children is created, and the expected error names the other.
    for (const std::string& name : c.children) local.CreateGameObject(name, &root->transform());
    local.Frame(1.0f / 60.0f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, c.error), 1u);
    Answer answer;
    game::Nodara::FindPath({0, 0, 0}, {1, 0, 0}, Record(local, answer));
    local.Frame(1.0f / 60.0f);
    EXPECT_TRUE(answer.called);
    EXPECT_FALSE(answer.path.has_value());
  }
}

TEST_F(NodaraTest, EmptyGraphAnswersWithNothing) {
  game::Nodara* graph = BuildGraphObject(engine, {}, {});
  Step();
  // The result is an empty optional and not -1, since -1 can be the id of a real node.
  EXPECT_FALSE(graph->ClosestNodeID({0, 0, 0}).has_value());
  Answer answer;
  game::Nodara::FindPath({0, 0, 0}, {1, 0, 0}, Record(engine, answer));
  Step();
  EXPECT_TRUE(answer.called);
  EXPECT_FALSE(answer.path.has_value());
}

// A dropped request is answered from the graph's own frame step, never inside the request
// that pushed it out, and the log says it was dropped rather than found to have no route.
TEST_F(NodaraTest, FullQueueDropsTheOldestWaitingRequestAndAnswersItInTheFrameLoop) {
  platform::LogCapture log;
  game::Nodara* graph = BuildLine(engine, 3);
  graph->jobQueueLimit = 2;
  Step();
  std::vector<Answer> answers(5);
  // Five requests with no frame between them and room for two: requests 0, 1 and 2 are pushed out
  // in turn, and 3 and 4 stay.
  for (Answer& a : answers) graph->PathFind({0, 0, 0}, {20, 0, 0}, Record(engine, a));
  EXPECT_EQ(graph->waitingJobs(), 2u);
  for (const Answer& a : answers) EXPECT_FALSE(a.called);
  // Three drops give a single warning, so a burst of requests does not flood the log.
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("dropped"));
  Step();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(answers[static_cast<std::size_t>(i)].calls, 1);
    EXPECT_FALSE(answers[static_cast<std::size_t>(i)].path.has_value());
  }
  // Waiting requests are served one per frame, so the second of the two needs this extra step.
  Step();
  for (int i = 3; i < 5; ++i) {
    EXPECT_EQ(answers[static_cast<std::size_t>(i)].calls, 1);
    EXPECT_TRUE(answers[static_cast<std::size_t>(i)].path.has_value());
  }
}

TEST_F(NodaraTest, RequestBeingServedIsNotDroppedByAFullQueue) {
  // Ten nodes at one expansion per frame keep the search running for about ten frames, long enough
  // to fill the queue behind it.
  game::Nodara* graph = BuildLine(engine, 10, 1);
  graph->jobQueueLimit = 1;
  Step();
  Answer served, waiting, newest;
  graph->PathFind({0, 0, 0}, {90, 0, 0}, Record(engine, served));
  Step();
  ASSERT_TRUE(graph->hasActiveJob());
  // The request being served does not count towards the limit of 1. This one takes the only
  // waiting place, and the next one pushes it out.
  graph->PathFind({0, 0, 0}, {90, 0, 0}, Record(engine, waiting));
  graph->PathFind({0, 0, 0}, {90, 0, 0}, Record(engine, newest));
  // Two searches of about eleven frames each fit into 30 steps.
  Step(30);
  EXPECT_EQ(waiting.calls, 1);
  EXPECT_FALSE(waiting.path.has_value());
  EXPECT_TRUE(served.path.has_value());
  EXPECT_TRUE(newest.path.has_value());
}

// A tile unloaded mid-search takes its graph with it: the request being served, the
// ones waiting and one dropped but not yet answered all get nothing in that frame.
TEST_F(NodaraTest, GraphOfAnUnloadedTileAnswersEveryRequestItHeldWithNothing) {
  // The graph is built as part of the scene, so unloading the scene destroys it. The slow budget
  // and the queue limit of 1 make it possible to hold a served, a dropped and a waiting request at
  // once.
  engine.scenes().Register("Tile", platform::BuildAtOnce([](platform::SceneBuild& build) {
                             BuildLine(build.engine(), 10, 1)->jobQueueLimit = 1;
                           }));
  const auto load = engine.scenes().LoadAsync("Tile", platform::LoadSceneMode::Additive);
  Step(2);
  ASSERT_TRUE(load->isDone());
  game::Nodara* graph = game::Nodara::Current();
  ASSERT_NE(graph, nullptr);
  Answer served, dropped, waiting;
  graph->PathFind({0, 0, 0}, {90, 0, 0}, Record(engine, served));
  Step();
  ASSERT_TRUE(graph->hasActiveJob());
  graph->PathFind({0, 0, 0}, {90, 0, 0}, Record(engine, dropped));
  // This pushes out the request before it, whose empty answer is still owed because no frame has
  // run since.
  graph->PathFind({0, 0, 0}, {90, 0, 0}, Record(engine, waiting));
  const auto unload = engine.scenes().UnloadAsync("Tile");
  // The graph pointer must not be used after this step, as its object goes with the scene.
  Step();
  ASSERT_TRUE(unload->isDone());
  for (const Answer* a : {&served, &dropped, &waiting}) {
    EXPECT_EQ(a->calls, 1);
    EXPECT_FALSE(a->path.has_value());
    EXPECT_EQ(a->frame, engine.time().frameCount);
  }
  // Further frames show that no request is answered a second time once its graph is gone.
  Step(20);
  for (const Answer* a : {&served, &dropped, &waiting}) EXPECT_EQ(a->calls, 1);
}

TEST_F(NodaraTest, ConnectionsToUnknownNodesAreLeftOutWithAWarning) {
  platform::LogCapture log;
  // Node 7 does not exist. The good connection comes after the bad one, so a size of 1 shows that
  // reading went on past it.
  game::Nodara* graph = BuildGraphObject(engine, {{0, {0, 0, 0}}, {1, {10, 0, 0}}}, {{0, 7}, {0, 1}});
  Step();
  EXPECT_TRUE(log.Contains("which is not in the graph"));
  EXPECT_EQ(graph->nodes().Find(0)->connections.size(), 1u);
}

TEST_F(NodaraTest, LaterNodeWithTheSameIdReplacesTheEarlierInItsPlace) {
  // Ids 4, 9, 4 leave two nodes. The first slot keeps its place in the order but takes the last
  // position given for id 4.
  game::Nodara* graph = BuildGraphObject(engine, {{4, {0, 0, 0}}, {9, {5, 0, 0}}, {4, {7, 0, 0}}}, {});
  Step();
  ASSERT_EQ(graph->nodes().size(), 2u);
  EXPECT_EQ(graph->nodes().ordered()[0].nodeID, 4);
  EXPECT_EQ(graph->nodes().ordered()[0].position, Vec3(7, 0, 0));
}

TEST_F(NodaraTest, FrameLimitBelowOneCountsAsOne) {
  // Taken literally, a budget of 0 would expand nothing and the request would never finish.
  // Counted as one, three nodes are done within the five steps.
  game::Nodara* graph = BuildLine(engine, 3, 0);
  Step();
  Answer answer;
  graph->PathFind({0, 0, 0}, {20, 0, 0}, Record(engine, answer));
  Step(5);
  EXPECT_TRUE(answer.path.has_value());
}

TEST_F(NodaraTest, SearchStoppedBySwitchingTheGraphOffIsServedAgainLater) {
  game::Nodara* graph = BuildLine(engine, 10, 1);
  Step();
  Answer answer;
  graph->PathFind({0, 0, 0}, {90, 0, 0}, Record(engine, answer));
  // Two frames cover only a few of the ten expansions, so the graph is switched off in the middle
  // of the search.
  Step(2);
  graph->gameObject().SetActive(false);
  Step(3);
  EXPECT_FALSE(answer.called);
  graph->gameObject().SetActive(true);
  // Fifteen steps leave room for the whole search to run again from its first node, about eleven
  // frames.
  Step(15);
  EXPECT_EQ(answer.calls, 1);
  EXPECT_TRUE(answer.path.has_value());
}

TEST_F(NodaraTest, WithoutAGraphRequestsGetNothingAtOnce) {
  Answer answer;
  // No frame is stepped before the checks: without a graph there is nothing to answer later, so
  // the callback runs inside the call.
  game::Nodara::FindPath({0, 0, 0}, {1, 0, 0}, Record(engine, answer));
  EXPECT_TRUE(answer.called);
  EXPECT_FALSE(answer.path.has_value());
}

TEST_F(NodaraTest, EditedConnectionsReachLaterRequests) {
  game::Nodara* graph = BuildLine(engine, 3);
  Step();
  graph->EditNode(1)->DisableConnection(2);
  Answer answer;
  graph->PathFind({0, 0, 0}, {20, 0, 0}, Record(engine, answer));
  Step();
  EXPECT_FALSE(answer.path.has_value());
  // The values of a failed search stay readable afterwards: node 1 was reached from node 0 at a
  // cost of 10.
  EXPECT_EQ(graph->SearchValuesOf(1).parentNodeID, 0);
  EXPECT_FLOAT_EQ(graph->SearchValuesOf(1).gCost, 10.0f);
}

// -1 is the default id of a node object; such a node is as good as any other.
TEST_F(NodaraTest, NodeWithIdMinusOneIsAnOrdinaryNode) {
  struct Case {
    const char* name;
    Vec3 from, to;
    std::vector<Vec3> path;
  };
  const std::vector<Case> cases{
      {"through it", {0, 0, 0}, {20, 0, 0}, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {20, 0, 0}}},
      {"from it", {10, 0, 1}, {20, 0, 0}, {{10, 0, 0}, {20, 0, 0}, {20, 0, 0}}},
      {"to it", {0, 0, 0}, {10, 0, 1}, {{0, 0, 0}, {10, 0, 0}, {10, 0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Engine local;
    game::Nodara* graph = BuildGraphObject(local, {{0, {0, 0, 0}}, {-1, {10, 0, 0}}, {2, {20, 0, 0}}}, {{0, -1}, {-1, 2}});
    local.Frame(1.0f / 60.0f);
    Answer answer;
    graph->PathFind(c.from, c.to, Record(local, answer));
    local.Frame(1.0f / 60.0f);
    EXPECT_EQ(Positions(answer.path), c.path);
  }
  // The same graph once more, this time to look at the search values and not just the path.
  game::Nodara* graph = BuildGraphObject(engine, {{0, {0, 0, 0}}, {-1, {10, 0, 0}}, {2, {20, 0, 0}}}, {{0, -1}, {-1, 2}});
  Step();
  EXPECT_EQ(graph->ClosestNodeID({9, 0, 0}), -1);
  Answer answer;
  graph->PathFind({0, 0, 0}, {20, 0, 0}, Record(engine, answer));
  Step();
  // A parent of -1 means the node with that id. Only an empty optional, as on node 0 below, marks
  // a node without a parent.
  EXPECT_EQ(graph->SearchValuesOf(2).parentNodeID, -1);
  EXPECT_EQ(graph->SearchValuesOf(-1).parentNodeID, 0);
  EXPECT_FALSE(graph->SearchValuesOf(0).parentNodeID.has_value());
  EXPECT_EQ(graph->currentNodeID(), 2);
}

TEST_F(NodaraTest, PathLengthIsTheDistanceBetweenNodes) {
  game::Nodara* graph = BuildGraphObject(engine, {{0, {0, 0, 0}}, {1, {3, 4, 0}}}, {{0, 1}});
  Step();
  EXPECT_FLOAT_EQ(graph->CalculatePathLength(0, 1), 5.0f);
  // The height is raised by 0.01, and x and z stay as they are.
  EXPECT_EQ(game::Nodara::RaiseHeight({1, 2, 3}), Vec3(1, 2.01f, 3));
}

}  // namespace
}  // namespace navigation_test
