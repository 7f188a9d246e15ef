// The real road graph against the plain list search, on random street grids
// with one-way and disabled connections, many equal-cost ties and targets
// that cannot be reached.
#include <gtest/gtest.h>

#include <random>

#include "navigation/graph_scene.hpp"
#include "navigation/list_nodara.hpp"

namespace navigation_test {
namespace {

using game::NodaraConnectionTypes;

// A generated street grid as specs, with its extent in world units so that query points can be
// drawn around it.
struct RandomGraph {
  std::vector<NodeSpec> nodes;
  std::vector<ConnectionSpec> connections;
  float width = 0.0f;
  float depth = 0.0f;
};

// Makes a grid of 1 to 9 by 1 to 9 nodes, 10 units apart. All choices draw from the one generator,
// so adding or moving a draw changes every graph after it.
RandomGraph MakeGrid(std::mt19937& rng) {
  std::uniform_int_distribution<int> sizeDist(1, 9);
  const int w = sizeDist(rng);
  const int h = sizeDist(rng);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const bool hilly = unit(rng) < 0.3f;
  RandomGraph g;
  g.width = 10.0f * static_cast<float>(w - 1);
  g.depth = 10.0f * static_cast<float>(h - 1);
  // Ids unrelated to positions, children in shuffled order; -1 is one of them, an id like any other.
  std::vector<int> ids(static_cast<std::size_t>(w * h));
  // Gives -1, 2, 5, 8 and so on: with gaps between them, ids cannot pass for list indices.
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<int>(i) * 3 - 1;
  std::shuffle(ids.begin(), ids.end(), rng);
  auto idAt = [&](int x, int z) { return ids[static_cast<std::size_t>(z * w + x)]; };
  std::vector<std::size_t> order(ids.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), rng);
  for (std::size_t i : order) {
    const int x = static_cast<int>(i) % w;
    const int z = static_cast<int>(i) / w;
    const float y = hilly ? static_cast<float>(rng() % 3) : 0.0f;
    g.nodes.push_back({idAt(x, z), {10.0f * static_cast<float>(x), y, 10.0f * static_cast<float>(z)}});
  }
  auto randomType = [&] {
    const float r = unit(rng);
    // One draw decides: 60% two-way, 20% A to B, 20% B to A.
    if (r < 0.6f) return NodaraConnectionTypes::Bidirectional;
    return r < 0.8f ? NodaraConnectionTypes::UnidirectionalAToB : NodaraConnectionTypes::UnidirectionalBToA;
  };
  for (int z = 0; z < h; ++z) {
    for (int x = 0; x < w; ++x) {
      // About 15% of the streets are left out and a tenth of the rest disabled, which can cut the
      // grid into parts with no way between them.
      if (x + 1 < w && unit(rng) < 0.85f) g.connections.push_back({idAt(x, z), idAt(x + 1, z), randomType(), unit(rng) < 0.1f});
      if (z + 1 < h && unit(rng) < 0.85f) g.connections.push_back({idAt(x, z), idAt(x, z + 1), randomType(), unit(rng) < 0.1f});
      if (x + 1 < w && z + 1 < h && unit(rng) < 0.1f) g.connections.push_back({idAt(x, z), idAt(x + 1, z + 1), randomType()});
    }
  }
  // A few repeated connections: the second only replaces the disabled flag.
  const std::size_t base = g.connections.size();
  for (std::size_t i = 0; i < base; ++i) {
    if (unit(rng) < 0.05f) {
      // A copy, since push_back may move the elements it would otherwise refer to.
      ConnectionSpec again = g.connections[i];
      again.disabled = !again.disabled;
      g.connections.push_back(again);
    }
  }
  return g;
}

platform::Vec3 RandomPoint(std::mt19937& rng, const RandomGraph& g) {
  // Multiples of 5 put many points exactly between nodes: ties for the closest node.
  std::uniform_int_distribution<int> xDist(-1, static_cast<int>(g.width / 5.0f) + 1);
  // For a depth of 40 this draws -1 to 9, so z runs from -5 to 45, one step past the grid on both
  // sides.
  std::uniform_int_distribution<int> zDist(-1, static_cast<int>(g.depth / 5.0f) + 1);
  return {5.0f * static_cast<float>(xDist(rng)), 0.0f, 5.0f * static_cast<float>(zDist(rng))};
}

// One search's outcome for one request; expansions stays -1 until the callback has run.
struct Seen {
  Answer answer;
  int expansions = -1;
};

// Gives both searches the same requests in the same frames and expects equal routes, answer frames
// and expansion counts.
TEST(NodaraDifferential, MatchesThePlainListSearchOnRandomGrids) {
  std::mt19937 rng(20240611);
  const int limits[] = {1, 2, 3, 7, 200};
  int foundPaths = 0;
  int unanswerable = 0;
  for (int graphIndex = 0; graphIndex < 300; ++graphIndex) {
    SCOPED_TRACE("graph " + std::to_string(graphIndex));
    const RandomGraph graph = MakeGrid(rng);
    const int limit = limits[rng() % 5];
    platform::Engine engine;
    game::Nodara* fast = BuildGraphObject(engine, graph.nodes, graph.connections, limit);
    auto* plain = engine.CreateGameObject("Plain")->AddComponent<ListNodara>(fast);
    // The limit decides in which frame a search ends, so both sides need the same one for their
    // frames to match.
    plain->pathfindFrameLimit = limit;
    fast->jobQueueLimit = 1000;

    constexpr int kRequests = 8;
    // Sized up front because the callbacks keep references to the elements; growing either vector
    // later would leave them dangling.
    std::vector<Seen> fastSeen(kRequests), plainSeen(kRequests);
    int made = 0;
    // The cap ends the loop if an answer never comes. The largest grid has 81 nodes, so eight
    // plain searches at one expansion a frame need about 648 frames.
    for (int frame = 0; frame < 2000; ++frame) {
      // Zero to two new requests a frame, so some arrive while an earlier search is still running.
      const int burst = made < kRequests ? static_cast<int>(rng() % 3) : 0;
      for (int b = 0; b < burst && made < kRequests; ++b, ++made) {
        const platform::Vec3 from = RandomPoint(rng, graph);
        const platform::Vec3 to = RandomPoint(rng, graph);
        Seen& f = fastSeen[static_cast<std::size_t>(made)];
        Seen& p = plainSeen[static_cast<std::size_t>(made)];
        auto recordFast = Record(engine, f.answer);
        fast->PathFind(from, to, [&f, fast, recordFast](const game::NdPath& path) {
          // Read inside the callback, before the next search can replace the count.
          f.expansions = static_cast<int>(fast->lastExpansions());
          recordFast(path);
        });
        auto recordPlain = Record(engine, p.answer);
        plain->PathFind(from, to, [&p, plain, recordPlain](const game::NdPath& path) {
          p.expansions = plain->lastExpansions;
          recordPlain(path);
        });
      }
      engine.Frame(1.0f / 60.0f);
      bool done = made == kRequests;
      for (const Seen& s : fastSeen) done = done && s.answer.called;
      for (const Seen& s : plainSeen) done = done && s.answer.called;
      if (done) break;
    }
    for (int i = 0; i < kRequests; ++i) {
      SCOPED_TRACE("request " + std::to_string(i));
      const Seen& f = fastSeen[static_cast<std::size_t>(i)];
      const Seen& p = plainSeen[static_cast<std::size_t>(i)];
      // A missing answer stops the test here, before its empty path could be compared as if it
      // were a result.
      ASSERT_EQ(p.answer.calls, 1);
      ASSERT_EQ(f.answer.calls, 1);
      EXPECT_EQ(f.answer.path.has_value(), p.answer.path.has_value());
      EXPECT_EQ(Positions(f.answer.path), Positions(p.answer.path));
      EXPECT_EQ(f.answer.frame, p.answer.frame);
      EXPECT_EQ(f.expansions, p.expansions);
      // Sorted by the plain search's outcome; 300 graphs with 8 requests each make 2400 in total.
      ++(p.answer.path ? foundPaths : unanswerable);
    }
  }
  // The random graphs exercise both outcomes.
  EXPECT_GT(foundPaths, 500);
  EXPECT_GT(unanswerable, 100);
}

}  // namespace
}  // namespace navigation_test
