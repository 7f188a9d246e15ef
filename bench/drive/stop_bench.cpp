// A drive frame at a passenger stop while six passengers walk into the bus, beside a frame of
// the same bus standing on the open road.
//
// BM_StopBoardingFrame: the drive scene with "Terrain 1" in (the null renderer: nothing is
// drawn). The bus first stands on the open road between the city and the stops, and 240 frames
// are timed twice (`road_ms` per frame, the better run); then it stands in the zone of the first tile's fullest
// passenger stop (topped up to six passengers), opens its door, boards them, and the next 240
// frames, all with the six walking to their seats, are timed (`stop_ms`). `stop_over_road` is
// the ratio. No traffic; the other stops' waiting passengers and the pedestrians are about in both.
#include <benchmark/benchmark.h>

#include "drive_world.hpp"

#include <algorithm>
#include <chrono>
#include <string>

#include "content/stops/stop_figure.hpp"
#include "content/tiles/tile_road.hpp"
#include "controls/game_input.hpp"
#include "drive/game_manager.hpp"
#include "platform/kits/waypoint_mover.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "stops/seat_waypoint_mover.hpp"
#include "stops/walker_actor.hpp"

namespace stop_bench {

using Clock = std::chrono::steady_clock;
using platform::GameObject;
using platform::Vec3;

constexpr int kPassengers = 6;
constexpr int kTimedFrames = 240;

game::GameManager* Manager(platform::Engine& engine) {
  GameObject* controller = engine.FindWithTag("GameController");
  return controller ? controller->GetComponent<game::GameManager>() : nullptr;
}

void StandAt(bench_drive::DriveWorld& world, GameObject& player, const Vec3& at, const platform::Quat& facing) {
  player.transform().SetPositionAndRotation(at + Vec3(0.0f, 0.3f, 0.0f), facing);
  auto* body = player.GetComponent<platform::RigidBody>();
  body->SetVelocity(Vec3(0.0f));
  body->SetAngularVelocity(Vec3(0.0f));
  game::GameInput::VehicleBrake(1.0f);
  for (int i = 0; i < 60; ++i) world.engine.Frame(bench_drive::kFrame);
}

double TimeFrames(bench_drive::DriveWorld& world) {
  const auto start = Clock::now();
  for (int i = 0; i < kTimedFrames; ++i) world.engine.Frame(bench_drive::kFrame);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kTimedFrames;
}

void BM_StopBoardingFrame(benchmark::State& state) {
  bench_drive::Prepare();
  // No traffic: cars coming and going would weigh on one side or the other.
  platform::PlayerPrefs::SetString("Traffic", "Off");
  auto world = bench_drive::MakeWorld(false);
  game::GameManager* gm = Manager(world->engine);
  GameObject* player = gm ? gm->player.get() : nullptr;
  if (!world->Loaded("Terrain 1") || !player) {
    state.SkipWithError("the drive scene did not come up with its first tile and bus");
    return;
  }
  // The fullest stop, topped up to six.
  GameObject* stop = nullptr;
  for (int i = 1; i <= 4; ++i) {
    GameObject* candidate = world->engine.Find("Terrain 1/Halte " + std::to_string(i));
    if (candidate && (!stop || candidate->transform().GetChild(1)->childCount() > stop->transform().GetChild(1)->childCount())) {
      stop = candidate;
    }
  }
  if (!stop) {
    state.SkipWithError("the first tile has no passenger stop");
    return;
  }
  platform::Transform& group = *stop->transform().GetChild(1);
  while (group.childCount() < kPassengers) {
    const platform::Transform& last = *group.GetChild(group.childCount() - 1);
    GameObject* extra = content::BuildFigure(world->engine, "Penumpang", group, content::FigureKind::Penumpang,
                                             static_cast<std::uint32_t>(group.childCount()));
    extra->SetActive(false);
    extra->transform().SetLocalPosition(last.localPosition() + Vec3(0.0f, 0.0f, 0.8f));
    auto* follower = extra->AddComponent<game::SeatWaypointMover>();
    follower->penumpang = true;
    follower->waypointsHolder = last.gameObject().GetComponent<platform::WaypointMover>()->waypointsHolder;
    follower->movementSpeed = 1.4f;
    follower->rotationSpeed = 0.0f;
    follower->SetEnabled(false);
    extra->AddComponent<game::PenumpangMover>();
    extra->SetActive(true);
  }

  double road_ms = 0.0, stop_ms = 0.0;
  int walking = 0;
  for (auto _ : state) {
    const content::TileRoad road(1);
    const float open_x = 1190.0f;
    StandAt(*world, *player, road.CentreAt(open_x) + road.LeftAt(open_x) * 2.0f, stop->transform().rotation());
    road_ms = TimeFrames(*world);
    // Once more, so that a settling scene is not counted against the road.
    road_ms = std::min(road_ms, TimeFrames(*world));
    StandAt(*world, *player, stop->transform().GetChild(0)->position(), stop->transform().rotation());
    gm->BukaPintuKiri();
    world->engine.Frame(bench_drive::kFrame);
    const std::vector<platform::Ref<GameObject>> boarding = gm->daftarPenumpang;
    gm->AngkutPenumpang();
    world->engine.Frame(bench_drive::kFrame);
    stop_ms = TimeFrames(*world);
    walking = 0;
    for (const auto& p : boarding) {
      const auto* follower = p ? p->GetComponent<platform::WaypointMover>() : nullptr;
      walking += follower && follower->inMove ? 1 : 0;
    }
  }
  state.counters["road_ms"] = road_ms;
  state.counters["stop_ms"] = stop_ms;
  state.counters["stop_over_road"] = road_ms > 0.0 ? stop_ms / road_ms : 0.0;
  state.counters["still_walking"] = walking;
}
BENCHMARK(BM_StopBoardingFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace stop_bench
