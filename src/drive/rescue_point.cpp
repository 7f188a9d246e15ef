// Where a rescue puts the vehicle: back on the road it left, in its lane, a little behind.
#include "drive/rescue_point.hpp"

#include <algorithm>
#include <cmath>

#include "drive/autopilot.hpp"
#include "drive/game_manager.hpp"
#include "drive/sensor_manager.hpp"
#include "drive/tile_name.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

namespace game {
namespace {

using platform::Vec3;

// Remembers where the tile put its crane point, so that a rescue without a road nearby still
// goes there after earlier rescues moved the point.
class AuthoredCranePlace : public platform::Component {
 public:
  Vec3 position;
  platform::Quat rotation;
};

float HorizontalDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The x of the centre-line point nearest (across the ground) to `vehicle`, looked for within
// kRoadSearch along x, every metre and then to a tenth of one.
std::optional<float> NearestRoadX(const RoadCentreLine& centre, const Vec3& vehicle) {
  std::optional<float> best_x;
  float best = std::numeric_limits<float>::infinity();
  const auto look = [&](float from, float to, float step) {
    for (float x = from; x <= to; x += step) {
      const std::optional<Vec3> point = centre(x);
      if (!point) continue;
      const float distance = HorizontalDistance(*point, vehicle);
      if (distance < best) {
        best = distance;
        best_x = x;
      }
    }
  };
  look(vehicle.x - kRoadSearch, vehicle.x + kRoadSearch, 1.0f);
  if (best_x) look(*best_x - 1.0f, *best_x + 1.0f, 0.1f);
  return best_x;
}

// The x reached `distance` metres along the road from `x` in direction `way` (±1), or as far as
// the road goes.
float AlongRoad(const RoadCentreLine& centre, float x, float way, float distance) {
  constexpr float kStep = 0.5f;
  std::optional<Vec3> last = centre(x);
  float walked = 0.0f;
  while (last && walked < distance) {
    const std::optional<Vec3> next = centre(x + way * kStep);
    if (!next) break;
    const float step = platform::math::Distance(*last, *next);
    if (walked + step >= distance && step > 0.0f) return x + way * kStep * (distance - walked) / step;
    walked += step;
    x += way * kStep;
    last = next;
  }
  return x;
}

}  // namespace

std::optional<RescuePose> RescuePointFor(const RescueRoute& route, const Vec3& vehicle) {
  if (!route.centreLine) return std::nullopt;
  const float way = route.direction < 0.0f ? -1.0f : 1.0f;
  const std::optional<float> nearest = NearestRoadX(route.centreLine, vehicle);
  if (!nearest) return std::nullopt;
  float x = AlongRoad(route.centreLine, *nearest, -way, kRescueBack);
  // Never further along the route than the vehicle stood.
  if (way * (x - vehicle.x) > 0.0f) x = vehicle.x;
  // Short of the arrival marker, with the whole vehicle clear of its zone.
  if (route.finishX && std::abs(x - *route.finishX) < kArrivalClearance) x = *route.finishX - way * kArrivalClearance;
  if (route.minX <= route.maxX) x = std::clamp(x, route.minX, route.maxX);

  const std::optional<Vec3> centre = route.centreLine(x);
  if (!centre) return std::nullopt;
  const Vec3 behind = route.centreLine(x - 1.0f).value_or(*centre);
  const Vec3 ahead = route.centreLine(x + 1.0f).value_or(*centre);
  Vec3 east = platform::math::Normalized(ahead - behind);
  if (east == Vec3(0.0f)) east = Vec3(1.0f, 0.0f, 0.0f);
  // Left of a driver heading east, the side on which the lane offset counts positive.
  const Vec3 left = platform::math::Normalized(Vec3(-east.z, 0.0f, east.x));
  const float offset = Autopilot::LaneZOffset(way, route.side, kRescueLaneOffset);
  return RescuePose{*centre + left * offset + Vec3(0.0f, kRescueLift, 0.0f), platform::math::LookRotation(east * way)};
}

RescueRoute RescueRouteOf(const GameManager& manager) {
  RescueRoute route;
  route.centreLine = manager.roadCentreLine;
  route.side = manager.lajurTraffic;
  const platform::GameObject* finish = manager.finishPoint.get();
  const platform::GameObject* origin = manager.Spawnpoint.get();
  if (finish) route.finishX = finish->transform().position().x;
  if (finish && origin && finish->transform().position().x != origin->transform().position().x) {
    route.direction = finish->transform().position().x < origin->transform().position().x ? -1.0f : 1.0f;
  } else if (const platform::GameObject* player = manager.player.get()) {
    // A trip that starts where it ends has no direction of its own: keep the vehicle's.
    route.direction = player->transform().forward().x < 0.0f ? -1.0f : 1.0f;
  }

  platform::Transform* data = manager.Esquina.get();
  if (!data) return route;
  const platform::Scene* scene = data->gameObject().scene();
  const std::optional<int> tile = scene ? TileName::Number(scene->name()) : std::nullopt;
  if (!tile) return route;
  const float west = static_cast<float>((*tile - 1) * TileName::kTileLength);
  const float east = west + static_cast<float>(TileName::kTileLength);
  route.minX = west + kTileEndClearance;
  route.maxX = east - kTileEndClearance;
  // Clear of the sensors, which would offer the tile behind, and of the barriers that close the ends.
  const auto keep_clear = [&](const platform::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return;
    const float x = object->transform().position().x;
    if (x < (west + east) * 0.5f) route.minX = std::max(route.minX, x + kTileEndClearance);
    else route.maxX = std::min(route.maxX, x - kTileEndClearance);
  };
  if (auto* sensors = data->root().gameObject().GetComponentInChildren<SensorManager>(true)) {
    keep_clear(sensors->Sensor1.get());
    keep_clear(sensors->Sensor2.get());
    keep_clear(sensors->blocker1.get());
  }
  return route;
}

void PlaceCraneForRescue(GameManager& manager) {
  platform::Transform* crane = manager.Crane.get();
  const platform::GameObject* player = manager.player.get();
  if (!crane || !player) return;
  auto* authored = crane->gameObject().GetComponent<AuthoredCranePlace>();
  if (!authored) {
    authored = crane->gameObject().AddComponent<AuthoredCranePlace>();
    authored->position = crane->position();
    authored->rotation = crane->rotation();
  }
  if (const std::optional<RescuePose> pose = RescuePointFor(RescueRouteOf(manager), player->transform().position())) {
    crane->SetPositionAndRotation(pose->position, pose->rotation);
  } else {
    crane->SetPositionAndRotation(authored->position, authored->rotation);
  }
}

}  // namespace game
