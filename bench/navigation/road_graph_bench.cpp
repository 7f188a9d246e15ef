// Our path search and closest-node lookup against Boost.Graph's A* and the
// plain scan, on street grids (no diagonals, a few streets missing) with
// origin/target pairs fixed by a seed.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <cmath>
#include <random>

#include "navigation/closest_node_index.hpp"
#include "navigation/nd_node_map.hpp"
#include "navigation/path_search.hpp"
#include "navigation/search_graph.hpp"

namespace {

// One street grid with its fixed work: node pairs to search between and points to look up.
struct RoadGrid {
  game::NdNodeMap nodes;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
  std::vector<platform::Vec3> queries;
};

// Builds the grid for a size once and returns the same one afterwards, so benchmarks of equal size
// work on identical streets and queries. The size is rounded to a square: 1000 gives side 32 and
// 1024 nodes, 100000 gives side 316 and 99856. All random draws come from one generator, so adding
// or moving a draw changes everything after it.
const RoadGrid& Grid(int wanted) {
  static std::map<int, RoadGrid> grids;
  auto [it, added] = grids.try_emplace(wanted);
  RoadGrid& grid = it->second;
  if (!added) return grid;
  const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(wanted))));
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> jitter(-2.0f, 2.0f);
  for (int z = 0; z < side; ++z) {
    for (int x = 0; x < side; ++x) {
      // Ids run row by row from 0, so a node's right neighbour is id + 1 and the one in the next
      // row is id + side.
      grid.nodes.Store(game::NdNode(z * side + x, {20.0f * x + jitter(rng), 0.0f, 20.0f * z + jitter(rng)}));
    }
  }
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int z = 0; z < side; ++z) {
    for (int x = 0; x < side; ++x) {
      const int id = z * side + x;
      // About one street in twenty is left out. The border test stops the last column from joining
      // the next row: with side 32, node 31 must not link to 32.
      if (x + 1 < side && unit(rng) > 0.05f) {
        // Both directions are added together, so a street is either two-way or missing.
        grid.nodes.Find(id)->AddConnection(id + 1, false);
        grid.nodes.Find(id + 1)->AddConnection(id, false);
      }
      if (z + 1 < side && unit(rng) > 0.05f) {
        grid.nodes.Find(id)->AddConnection(id + side, false);
        grid.nodes.Find(id + side)->AddConnection(id, false);
      }
    }
  }
  // The upper bound is inclusive, hence size - 1. A pair may name the same node twice.
  std::uniform_int_distribution<std::uint32_t> pick(0, static_cast<std::uint32_t>(grid.nodes.size() - 1));
  for (int i = 0; i < 64; ++i) grid.pairs.emplace_back(pick(rng), pick(rng));
  // Reaches beyond the grid, so some lookups start outside it: side 100 gives -10 to 2010, while
  // the nodes end near 1980.
  std::uniform_real_distribution<float> where(-10.0f, 20.0f * static_cast<float>(side) + 10.0f);
  for (int i = 0; i < 1024; ++i) grid.queries.push_back({where(rng), unit(rng) * 5.0f, where(rng)});
  return grid;
}

void BM_NodaraSearch(benchmark::State& state) {
  const RoadGrid& grid = Grid(static_cast<int>(state.range(0)));
  const game::SearchGraph graph = game::SearchGraph::Build(grid.nodes);
  // Kept across iterations, so Begin has to start each search afresh.
  game::PathSearch search;
  std::size_t i = 0;
  std::uint64_t expansions = 0;
  for (auto _ : state) {
    const auto [s, t] = grid.pairs[i++ % grid.pairs.size()];
    search.Begin(graph, s, t);
    // The search stops at the target or when the open set runs dry, as it does when missing
    // streets cut the target off.
    bool found = false;
    while (!search.OpenEmpty() && !found) found = search.Expand();
    expansions += search.expansions();
    benchmark::DoNotOptimize(found);
  }
  // Divides the total by the iterations, giving the mean number of expansions per search.
  state.counters["expansions"] = benchmark::Counter(static_cast<double>(expansions), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NodaraSearch)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                         boost::property<boost::edge_weight_t, float>>;
using BoostVertex = boost::graph_traits<BoostGraph>::vertex_descriptor;

// Thrown to leave astar_search, which has no other way to stop early.
struct FoundGoal {};

// The library takes the heuristic by value, so it holds only a pointer; the positions must outlive
// the search.
class EuclideanHeuristic : public boost::astar_heuristic<BoostGraph, float> {
 public:
  EuclideanHeuristic(const std::vector<platform::Vec3>* positions, BoostVertex goal) : positions_(positions), goal_(goal) {}
  float operator()(BoostVertex v) const { return platform::math::Distance((*positions_)[v], (*positions_)[goal_]); }

 private:
  const std::vector<platform::Vec3>* positions_;
  BoostVertex goal_;
};

class GoalVisitor : public boost::default_astar_visitor {
 public:
  explicit GoalVisitor(BoostVertex goal) : goal_(goal) {}
  // Runs when a vertex leaves the queue, not when it is first seen, so the goal is not accepted on
  // a path that is still waiting to be compared.
  void examine_vertex(BoostVertex v, const BoostGraph&) const {
    if (v == goal_) throw FoundGoal{};
  }

 private:
  BoostVertex goal_;
};

void BM_BoostAstar(benchmark::State& state) {
  const RoadGrid& grid = Grid(static_cast<int>(state.range(0)));
  const game::SearchGraph packed = game::SearchGraph::Build(grid.nodes);
  BoostGraph g(packed.size());
  for (std::uint32_t v = 0; v < packed.size(); ++v) {
    // The edges of v lie between firstEdge[v] and firstEdge[v + 1]. Copying them gives Boost the
    // same directed edges and costs as our search.
    for (std::uint32_t e = packed.firstEdge[v]; e < packed.firstEdge[v + 1]; ++e) {
      boost::add_edge(v, packed.edges[e].to, packed.edges[e].cost, g);
    }
  }
  // Allocated once for all iterations; astar_search initialises both for every vertex on each
  // call, and that is part of its measured time.
  std::vector<BoostVertex> predecessors(packed.size());
  std::vector<float> distances(packed.size());
  std::size_t i = 0;
  for (auto _ : state) {
    const auto [s, t] = grid.pairs[i++ % grid.pairs.size()];
    bool found = false;
    try {
      boost::astar_search(g, s, EuclideanHeuristic(&packed.positions, t),
                          boost::predecessor_map(predecessors.data()).distance_map(distances.data()).visitor(GoalVisitor(t)));
    } catch (const FoundGoal&) {
      // A normal return means the queue ran empty without reaching the goal, and found stays
      // false.
      found = true;
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_BoostAstar)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ClosestNode(benchmark::State& state) {
  const RoadGrid& grid = Grid(static_cast<int>(state.range(0)));
  std::vector<platform::Vec3> positions;
  for (const game::NdNode& n : grid.nodes.ordered()) positions.push_back(n.position);
  game::ClosestNodeIndex index;
  index.Build(positions);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(index.Closest(grid.queries[i++ % grid.queries.size()]));
}
BENCHMARK(BM_ClosestNode)->Arg(1000)->Arg(10000)->Arg(100000);

// The plain scan over the nodes in order, keeping the first of the smallest distances.
void BM_ClosestNodeLinear(benchmark::State& state) {
  const RoadGrid& grid = Grid(static_cast<int>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    const platform::Vec3& p = grid.queries[i++ % grid.queries.size()];
    int best = -1;
    float bestDistance = 0.0f;
    for (const game::NdNode& node : grid.nodes.ordered()) {
      const float d = platform::math::Distance(p, node.position);
      // bestDistance starts at 0, which no distance could beat, so the -1 test lets the first node
      // in.
      if (best == -1 || d < bestDistance) {
        best = node.nodeID;
        bestDistance = d;
      }
    }
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BM_ClosestNodeLinear)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
