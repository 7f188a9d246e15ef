#pragma once

#include <string>
#include <vector>

#include "navigation/nodara.hpp"
#include "navigation/nodara_connection.hpp"
#include "platform/engine/engine.hpp"

namespace navigation_test {

struct NodeSpec {
  int id;
  platform::Vec3 position;
};

struct ConnectionSpec {
  int a;
  int b;
  game::NodaraConnectionTypes type = game::NodaraConnectionTypes::Bidirectional;
  bool disabled = false;
};

/// Builds a road-graph object with "Nodes" and "Connections" children as a map author would.
game::Nodara* BuildGraphObject(platform::Engine& engine, const std::vector<NodeSpec>& nodes,
                               const std::vector<ConnectionSpec>& connections, int frameLimit = 200);

/// A straight-line graph of `count` nodes 10 units apart along x, ids 0..count-1, bidirectional.
game::Nodara* BuildLine(platform::Engine& engine, int count, int frameLimit = 200);

/// What a path callback saw.
struct Answer {
  bool called = false;
  int calls = 0;
  game::NdPath path;
  long long frame = -1;
};

/// A callback that records into `answer` the path and the frame it ran in.
game::Nodara::Callback Record(platform::Engine& engine, Answer& answer);

/// Positions of a path, for comparisons.
std::vector<platform::Vec3> Positions(const game::NdPath& path);

}  // namespace navigation_test
