#include "traffic/traffic_manager.hpp"

#include <algorithm>
#include <cmath>

#include "drive/game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/random.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "pools/recycler_manager.hpp"
#include "traffic/car_ai_controller.hpp"
#include "traffic/move_path.hpp"
#include "traffic/traffic_stats.hpp"

namespace game {
namespace {

using platform::Vec3;

constexpr float kNear = 300.0f;
constexpr float kFar = 400.0f;
constexpr float kPlayerRoom = 80.0f;
constexpr float kDistinct = 1e-3f;  // lane points closer than this are one point
// No car is put this near a red light's blocker: one standing on or just past it would not see
// it ahead and would drive into the junction, or the closed crossing, against the red.
constexpr float kRedLightRoom = 10.0f;

// Lane classes: which labels a lane draws, and the clearance radii of the two passes.
struct LaneClass {
  int firstLabel;
  int endLabel;  // exclusive
  bool slow;
  float clearanceInitial;
  float clearancePeriodic;
};
constexpr LaneClass kLaneClasses[4] = {
    {0, 10, false, 20.0f, 20.0f},
    {0, 10, false, 10.0f, 5.0f},
    {11, 15, true, 5.0f, 5.0f},
    {11, 15, true, 5.0f, 5.0f},
};

// A yaw of +90° (x, y, z) → (z, y, −x), then unit length; zero when it has no horizontal part.
Vec3 SideOf(const Vec3& along) {
  const Vec3 turned(along.z, along.y, -along.x);
  if (along.x * along.x + along.z * along.z < kDistinct * kDistinct) return Vec3(0.0f);
  return platform::math::Normalized(turned);
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool NearRedLight(const platform::PhysicsWorld& physics, const Vec3& at) {
  platform::QueryFilter filter;
  filter.triggers = platform::QueryTriggers::Collide;
  filter.staticOnly = true;
  for (const platform::RaycastHit& hit : physics.OverlapSphere(at, kRedLightRoom, filter)) {
    if (hit.collider && hit.collider->gameObject().CompareTag("LampuMerah")) return true;
  }
  return false;
}

}  // namespace

Vec3 TrafficManager::getNextPoint(int w, int index) const {
  if (w < 0 || w >= static_cast<int>(points.size())) return Vec3(0.0f);
  const auto& lane = points[static_cast<std::size_t>(w)];
  if (index < 0 || index >= static_cast<int>(lane.size())) return Vec3(0.0f);
  return lane[static_cast<std::size_t>(index)];
}

Vec3 TrafficManager::getStartPoint(int w) const { return getNextPoint(w, 1); }

int TrafficManager::getPointsTotal(int w) const { return w >= 0 && w < 2 ? pointLength[static_cast<std::size_t>(w)] : 0; }

void TrafficManager::Awake() { DrawCurved(false); }

void TrafficManager::DrawCurved(bool /*withDraw*/) {
  const int ways = std::max(numberOfWays, 0);
  _forward.assign(static_cast<std::size_t>(ways), false);
  for (int k = 0; k < ways; k += 2) _forward[static_cast<std::size_t>(k)] = true;
  std::vector<Vec3> p;
  for (const auto& ref : pathPoint) {
    if (const platform::GameObject* point = ref.get()) p.push_back(point->transform().position());
  }
  if (p.size() < 2) return;
  const int n = static_cast<int>(p.size());
  points.assign(static_cast<std::size_t>(ways), std::vector<Vec3>(static_cast<std::size_t>(n) + 2, Vec3(0.0f)));
  pointLength[0] = n + 2;
  // Only the lanes whose offsets are defined get points: one lane on the path, two beside it,
  // and the outer pair at 2.5 spacings. A count of 3 builds lanes 0 to 2, five or more lanes 0 to 3.
  built_lanes_ = ways == 1 ? 1 : std::min(ways, 4);
  if (ways > 4) {
    platform::Log::Warning("Traffic spawner '{}' has {} lanes; lanes from 4 on are not built", gameObject().name(), ways);
  }
  const float s = lineSpacing;
  Vec3 last_side(-1.0f, 0.0f, 0.0f);
  for (int i = 0; i < n; ++i) {
    const Vec3 a = i > 0 ? p[i - 1] - p[i] : (loopPath ? p[n - 1] - p[0] : Vec3(0.0f));
    const Vec3 b = i < n - 1 ? p[i] - p[i + 1] : (loopPath ? p[n - 1] - p[0] : Vec3(0.0f));
    // Where the path doubles back A + B vanishes: the neighbouring segments give the side then.
    Vec3 side = SideOf(a + b);
    if (side == Vec3(0.0f)) side = SideOf(b);
    if (side == Vec3(0.0f)) side = SideOf(a);
    if (side == Vec3(0.0f) || !Finite(side)) side = last_side;
    last_side = side;
    const std::size_t k = static_cast<std::size_t>(i) + 1;
    if (built_lanes_ == 1) {
      points[0][k] = p[i];
      continue;
    }
    const float offsets[4] = {s, -s, 2.5f * s, -2.5f * s};
    for (int lane = 0; lane < built_lanes_; ++lane) points[lane][k] = p[i] + offsets[lane] * side;
  }
  for (int w = 0; w < built_lanes_; ++w) {
    auto& lane = points[static_cast<std::size_t>(w)];
    lane[0] = lane[1];
    lane[static_cast<std::size_t>(n) + 1] = lane[static_cast<std::size_t>(n)];
  }
}

bool TrafficManager::LaneForward(int w) const {
  const GameManager* gm = gameManager.get();
  const bool keepRight = gm && gm->lajurTraffic == LajurTraffic::LajurKanan;
  return keepRight ? (w % 2 == 1) : (w % 2 == 0);
}

Vec3 TrafficManager::LookDirection(int w, int j, bool forward) const {
  const int n = pointLength[0] - 2;
  const Vec3 from = getNextPoint(w, j);
  const int step = forward ? 1 : -1;
  // The repeated first and last points, and on a loop the wrap, would give a zero direction.
  for (int hop = 1; hop <= n + 1; ++hop) {
    int k = j + step * hop;
    if (loopPath) k = ((k - 1) % n + n) % n + 1;
    else if (k < 1 || k > n) break;
    const Vec3 d = getNextPoint(w, k) - from;
    if (platform::math::Magnitude(d) > kDistinct) return d;
  }
  // The end of an open lane: face away from the point behind.
  for (int hop = 1; hop <= n; ++hop) {
    const int k = j - step * hop;
    if (k < 1 || k > n) break;
    const Vec3 d = from - getNextPoint(w, k);
    if (platform::math::Magnitude(d) > kDistinct) return d;
  }
  return platform::math::kForward;
}

void TrafficManager::CarInitialize(CarAIController& driver) { driver.moveSpeed = 18.0f; }
void TrafficManager::CarInitializeSlow(CarAIController& driver) { driver.moveSpeed = 13.0f; }

void TrafficManager::OnEnable() { StartRoutine(Run()); }

platform::Routine TrafficManager::Run() {
  if (!gameManager) {
    if (platform::GameObject* controller = engine().FindWithTag("GameController")) gameManager = controller->GetComponent<GameManager>();
  }
  // A tile's spawner wakes while its tile is still being built or just after, before the vehicle
  // is moved onto the tile's entry: the first fill waits for the tile's load to end, and for the
  // move, which the drive controller makes in a frame's routines once it sees the load done.
  while (!TileReady()) co_await platform::NextFrame{};
  co_await platform::NextFrame{};
  co_await platform::NextFrame{};
  player = engine().FindWithTag("Player");
  SpawnAwal();
  for (;;) {
    SpawnTraffic();
    co_await platform::Seconds{spawnPeriod + engine().time().deltaTime};
  }
}

bool TrafficManager::TileReady() const {
  const platform::Scene* scene = gameObject().scene();
  if (scene && !scene->isLoaded()) return false;
  const GameManager* gm = gameManager.get();
  return !gm || !gm->async || gm->async->isDone();
}

void TrafficManager::SpawnAwal() { Pass(true); }
void TrafficManager::SpawnTraffic() { Pass(false); }

void TrafficManager::Pass(bool initial) {
  if (points.empty()) DrawCurved(false);
  if (points.empty()) return;
  if (!player) player = engine().FindWithTag("Player");
  const platform::GameObject* who = player.get();
  if (!who) return;
  const Vec3 at = who->transform().position();
  // The free-space test must see vehicles where they are now (one just moved onto a tile's entry
  // may not have had a physics step since).
  platform::PhysicsWorld::Of(engine()).SyncTransforms();
  const Vec3 forward = who->transform().forward();
  const int c = pointLength[0] - 2 + (!initial && loopPath ? 1 : 0);
  if (pointLength[0] - 2 < 2) return;
  const int lanes = std::min(built_lanes_, 4);
  for (int i = 0; i < lanes; ++i) {
    for (int j = 1; j <= c - 1; ++j) {
      const float d = platform::math::Distance(at, points[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
      const bool wanted = initial ? d < kNear : (d > kNear && d < kFar);
      if (!wanted) continue;
      // The first fill of a tile comes while the player's vehicle may be moving at speed onto it:
      // no car is put standing in the stretch just ahead of it, where it could not stop in time.
      if (initial && d < kPlayerRoom) {
        const Vec3 to = points[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] - at;
        if (to.x * forward.x + to.z * forward.z > 0.0f) continue;
      }
      const LaneClass& lane = kLaneClasses[i];
      Place(i, j, initial ? lane.clearanceInitial : lane.clearancePeriodic);
    }
  }
}

void TrafficManager::Place(int w, int j, float clearance) {
  const Vec3 at = points[static_cast<std::size_t>(w)][static_cast<std::size_t>(j)];
  auto& physics = platform::PhysicsWorld::Of(engine());
  platform::QueryFilter filter;
  filter.layerMask = static_cast<std::uint32_t>(layerMask);
  filter.triggers = platform::QueryTriggers::Ignore;
  if (!physics.OverlapSphere(at, clearance, filter).empty() || NearRedLight(physics, at)) return;
  const LaneClass& lane = kLaneClasses[w];
  const int label = platform::math::DefaultRandom().Range(lane.firstLabel, lane.endLabel);
  platform::GameObject* car =
      Orvik::RecyclerManager::Spawn(engine(), PoolLabels[static_cast<std::size_t>(label)], at, platform::math::Identity());
  if (!car) return;
  // The follower and driver of this hand-out are bound by hand: a car given back and handed out
  // again within one frame still carries the old ones until the frame ends.
  auto* path = car->AddComponent<MovePath>();
  auto* driver = car->AddComponent<CarAIController>();
  driver->Bind(*path);
  if (lane.slow) CarInitializeSlow(*driver);
  else CarInitialize(*driver);
  path->trafficManager = this;
  const bool forward = LaneForward(w);
  path->InitStartPosition(w, j, loopPath, forward);
  const Vec3 look = LookDirection(w, j, forward);
  car->transform().SetRotation(platform::math::LookRotation(Vec3(look.x, 0.0f, look.z), platform::math::kUp));
  if (platform::RigidBody* body = car->GetComponent<platform::RigidBody>()) {
    body->SetVelocity(Vec3(0.0f));
    body->SetAngularVelocity(Vec3(0.0f));
  }
  TrafficStats::Of(engine()).Spawned();
}

void TrafficManager::AddWaypoint(platform::GameObject* obj) { pathPoint.emplace_back(obj); }

void TrafficManager::CreateWaypoint(const Vec3& position, const std::string& name) {
  platform::GameObject* point = engine().CreateGameObject(name, &transform());
  point->transform().SetPosition(position);
  point->AddComponent<TrafficPoint>();
  pathPoint.emplace_back(point);
}

void TrafficManager::Clean() {
  std::erase_if(pathPoint, [](const platform::Ref<platform::GameObject>& r) { return !r; });
}

}  // namespace game
