#include "navigation/nodara_gps.hpp"

#include <array>
#include <string>
#include <vector>

#include "drive/city_slot.hpp"
#include "drive/game_manager.hpp"
#include "navigation/nodara.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/render/line_renderer.hpp"

namespace game {
namespace {

platform::ObjectId CurrentGraph() { return platform::Ref<Nodara>(Nodara::Current()).id(); }

float LevelDistance(const platform::Vec3& a, const platform::Vec3& b) {
  return platform::math::Distance(platform::Vec3(a.x, 0.0f, a.z), platform::Vec3(b.x, 0.0f, b.z));
}

}  // namespace

void NodaraGPS::Start() {
  if (platform::GameObject* controller = engine().FindWithTag("GameController")) {
    gameManager = controller->GetComponent<GameManager>();
  }
  if (const GameManager* gm = gameManager.get()) {
    Spawn1 = gm->Spawn1;
    Spawn2 = gm->Spawn2;
    Spawn3 = gm->Spawn3;
    Spawn4 = gm->Spawn4;
    Spawn5 = gm->Spawn5;
    Spawn6 = gm->Spawn6;
    Spawn7 = gm->Spawn7;
    Spawn8 = gm->Spawn8;
  }
  startPoint = engine().FindWithTag("Player");
  const std::array<platform::Ref<platform::GameObject>, 8> spawns{Spawn1, Spawn2, Spawn3, Spawn4,
                                                                  Spawn5, Spawn6, Spawn7, Spawn8};
  finishPoint = nullptr;
  if (const std::optional<int> slot = CitySlot::FromWord(platform::PlayerPrefs::GetString("Destination"))) {
    finishPoint = spawns[static_cast<std::size_t>(*slot - 1)];
  }
  lineRenderer = gameObject().GetComponent<platform::LineRenderer>();
}

void NodaraGPS::Update() {
  // The vehicle is made by the drive controller; a GPS that started before it looks again.
  if (!startPoint) startPoint = engine().FindWithTag("Player");
  const platform::GameObject* start = startPoint.get();
  const platform::GameObject* finish = finishPoint.get();
  if (!start || !finish) return;
  const platform::Vec3 vehicle = start->transform().position();
  const platform::Vec3 target = finish->transform().position();

  // A tile change brings another graph: the old answer's nodes lie on the tile that went.
  const platform::ObjectId graph = CurrentGraph();
  if (waypoints && shownGraph_ != graph) {
    waypoints.reset();
    if (platform::LineRenderer* line = lineRenderer.get()) line->SetPositions({});
  }
  // Before the first tile's graph is in (and between tiles) there is nobody to ask.
  if (Nodara::Current() && !outstanding_ &&
      (!askedFrom_ || askedGraph_ != graph || platform::math::Distance(*askedFrom_, vehicle) >= reaskDistance)) {
    Ask(vehicle, target);
  }
  if (waypoints) DrawLine(vehicle, target);
}

void NodaraGPS::Ask(const platform::Vec3& from, const platform::Vec3& to) {
  outstanding_ = true;
  askedFrom_ = from;
  askedGraph_ = CurrentGraph();
  const std::uint64_t request = ++requests_;
  const platform::Ref<NodaraGPS> self(this);
  const platform::ObjectId graph = askedGraph_;
  Nodara::FindPath(from, to, [self, request, graph](const NdPath& path) {
    if (NodaraGPS* gps = self.get()) gps->Answered(request, graph, path);
  });
}

void NodaraGPS::Answered(std::uint64_t request, platform::ObjectId graph, const NdPath& path) {
  if (request != requests_) return;
  outstanding_ = false;
  // The graph of a tile that has gone answers what it held with nothing: that says nothing of
  // the way, and the graph now in place is asked next.
  if (graph != CurrentGraph()) return;
  shownGraph_ = graph;
  FindPathCallback(path);
}

void NodaraGPS::FindPathCallback(const NdPath& path) {
  if (!path) {
    if (!notFound_) platform::Log::Info("Path to target position not found!");
    notFound_ = true;
    return;
  }
  notFound_ = false;
  waypoints = path;
}

void NodaraGPS::DrawLine(const platform::Vec3& vehicle, const platform::Vec3& finish) {
  platform::LineRenderer* line = lineRenderer.get();
  const std::vector<NdWaypoint>& answer = *waypoints;
  if (!line || answer.empty()) return;
  const platform::Vec3 lift(0.0f, lineLift, 0.0f);
  // The vehicle takes the place of the start node; then the nodes; then the exact target and
  // the spawn point, drawn at the height of the road's last node (the points themselves may
  // stand above the road).
  std::vector<platform::Vec3> points{vehicle + lift};
  const std::size_t nodes = answer.size() - 1;
  for (std::size_t i = 1; i < nodes; ++i) points.push_back(answer[i].position + lift);
  const platform::Vec3 lastNode = nodes >= 1 ? answer[nodes - 1].position : vehicle;
  const platform::Vec3 exactTarget = answer.back().position;
  if (LevelDistance(lastNode, exactTarget) <= endReach) {
    points.push_back(platform::Vec3(exactTarget.x, lastNode.y, exactTarget.z) + lift);
    points.push_back(platform::Vec3(finish.x, lastNode.y, finish.z) + lift);
  } else if (points.size() < 2) {
    points.push_back(lastNode + lift);
  }
  line->SetPositions(std::move(points));
}

}  // namespace game
