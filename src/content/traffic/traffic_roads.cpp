#include "content/traffic/traffic_roads.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/tiles/tile_junctions.hpp"
#include "content/tiles/tile_road.hpp"
#include "platform/engine/engine.hpp"
#include "traffic/move_path.hpp"
#include "traffic/traffic_manager.hpp"
#include "traffic/traffic_setup_link.hpp"

namespace content {
namespace {

using platform::Vec3;

// How far a chord between path points may leave the lane's curve.
constexpr float kChordTolerance = 0.25f;
constexpr float kSample = 2.0f;
// Path points sit this far above the surface, so that a car placed on one settles on its wheels.
constexpr float kAboveSurface = 0.1f;

float DistanceToChord(const Vec3& p, const Vec3& a, const Vec3& b) {
  const platform::Vec2 ab(b.x - a.x, b.z - a.z), ap(p.x - a.x, p.z - a.z);
  const float len = std::sqrt(ab.x * ab.x + ab.y * ab.y);
  if (len < 1e-4f) return std::sqrt(ap.x * ap.x + ap.y * ap.y);
  return std::abs(ab.x * ap.y - ab.y * ap.x) / len;
}

// A two-lane spawner along each junction's side roads, from the far end of one to the far end of
// the other across the main road, or from the end of a lone one up to the main road, with no
// path point near the main road, so that no car is put standing on it.
void AddSideRoadTraffic(platform::Engine& engine, platform::GameObject& setup, const TileRoad& road, float spacing) {
  const float step = std::max(spacing, 30.0f);
  int number = 0;
  for (const TileJunction& junction : kTileJunctions) {
    Vec3 centre = road.CentreAt(junction.x);
    centre.y += kAboveSurface;
    std::vector<float> near;  // distances from the main road's centre line, far end first
    for (float t = kSideRoadLength; t >= 30.0f - 1e-3f; t -= step) near.push_back(t);
    std::vector<float> along;  // offsets towards +z, in the path's order
    if (junction.south) {
      for (const float t : near) along.push_back(-t);
    }
    if (!(junction.north && junction.south)) along.push_back(0.0f);  // a lone side road's lanes end on the main road
    if (junction.north) {
      for (auto it = near.rbegin(); it != near.rend(); ++it) along.push_back(*it);
    }
    platform::GameObject* spawner = engine.CreateGameObject("Jalan Simpang " + std::to_string(++number), &setup.transform());
    spawner->AddComponent<game::TrafficPath>();
    auto* manager = spawner->AddComponent<game::TrafficManager>();
    manager->numberOfWays = 2;
    manager->lineSpacing = TileRoad::kLaneSpacing * 0.5f;
    for (std::size_t k = 0; k < along.size(); ++k) {
      manager->CreateWaypoint(centre + Vec3(0.0f, 0.0f, along[k]), "Titik " + std::to_string(k + 1));
    }
    manager->DrawCurved(false);
  }
}

}  // namespace

float TrafficSpacing(TrafficDensity density) {
  switch (density) {
    case TrafficDensity::Low: return 90.0f;
    case TrafficDensity::Medium: return 45.0f;
    case TrafficDensity::High: return 22.0f;
  }
  return 45.0f;
}

std::vector<Vec3> TrafficPathPoints(const TileRoad& road, float maxSpacing) {
  std::vector<Vec3> samples;
  for (float x = 0.0f; x <= 2000.0f + 1e-3f; x += kSample) samples.push_back(road.CentreAt(x));
  std::vector<Vec3> points{samples.front()};
  std::size_t from = 0;
  while (from + 1 < samples.size()) {
    std::size_t to = from + 1;
    // Reach as far as the spacing and the bend allow (the outer lane's chord strays most).
    while (to + 1 < samples.size()) {
      const std::size_t next = to + 1;
      if (samples[next].x - samples[from].x > maxSpacing) break;
      bool fits = true;
      for (std::size_t k = from + 1; k < next && fits; ++k) {
        fits = DistanceToChord(samples[k], samples[from], samples[next]) <= kChordTolerance;
      }
      if (!fits) break;
      to = next;
    }
    points.push_back(samples[to]);
    from = to;
  }
  for (Vec3& p : points) p.y += kAboveSurface;
  return points;
}

void BuildTileTraffic(platform::Engine& engine, platform::GameObject& group, const TileRoad& road) {
  const char* names[3] = {"TrafficLow", "TrafficMedium", "TrafficHight"};
  const TrafficDensity densities[3] = {TrafficDensity::Low, TrafficDensity::Medium, TrafficDensity::High};
  platform::GameObject* setups[3] = {};
  for (int i = 0; i < 3; ++i) {
    platform::GameObject* setup = engine.CreateGameObject(names[i], &group.transform());
    setup->SetActive(false);
    setups[i] = setup;
    platform::GameObject* spawner = engine.CreateGameObject("Jalan Utama", &setup->transform());
    spawner->AddComponent<game::TrafficPath>();
    auto* manager = spawner->AddComponent<game::TrafficManager>();
    manager->numberOfWays = 2;
    manager->lineSpacing = TileRoad::kLaneSpacing * 0.5f;
    const std::vector<Vec3> points = TrafficPathPoints(road, TrafficSpacing(densities[i]));
    for (std::size_t k = 0; k < points.size(); ++k) manager->CreateWaypoint(points[k], "Titik " + std::to_string(k + 1));
    manager->DrawCurved(false);
    AddSideRoadTraffic(engine, *setup, road, TrafficSpacing(densities[i]));
  }
  auto* link = group.AddComponent<game::TrafficSetupLink>();
  link->Low = setups[0];
  link->Medium = setups[1];
  link->High = setups[2];
}

}  // namespace content
