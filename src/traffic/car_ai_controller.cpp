#include "traffic/car_ai_controller.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/kits/simple_car.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "pools/recycler_manager.hpp"
#include "traffic/move_path.hpp"
#include "traffic/traffic_manager.hpp"

namespace game {
namespace {

using platform::Vec3;

constexpr float kProbeLength = 15.0f;
constexpr float kStopDistance = 5.0f;
constexpr float kFarFromPlayer = 400.0f;
// A car this far to the side of its lane has been pushed out of it (by a collision): it drives
// on beside the lane and may face a car of the other lane head-on, each waiting for the other.
constexpr float kOffLane = 3.5f;

float Horizontal(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// How far `p` stands to the side of the lane's stretch from the point it left to the one it
// heads for, on the ground; 0 where the stretch has no length.
float SideOfStretch(const MovePath& path, const TrafficManager& manager, const Vec3& p) {
  const int from = path.forward ? path.targetPoint - 1 : path.targetPoint + 1;
  if (from < 0 || from > path.targetPointsTotal) return 0.0f;
  const Vec3 a = manager.getNextPoint(path.w, from);
  const float ax = path.finishPos.x - a.x, az = path.finishPos.z - a.z;
  const float length = std::sqrt(ax * ax + az * az);
  if (length < 1e-3f) return 0.0f;
  return std::abs((p.x - a.x) * az - (p.z - a.z) * ax) / length;
}

// The rigid body a collider belongs to, or nullptr for the fixed world.
platform::RigidBody* BodyOf(const platform::RaycastHit& hit) { return hit.rigidbody(); }

}  // namespace

float CarAIController::AngleSigned(const Vec3& from, const Vec3& to, const Vec3& axis) {
  const Vec3 cross(from.y * to.z - from.z * to.y, from.z * to.x - from.x * to.z, from.x * to.y - from.y * to.x);
  const float y = axis.x * cross.x + axis.y * cross.y + axis.z * cross.z;
  const float x = from.x * to.x + from.y * to.y + from.z * to.z;
  return std::atan2(y, x) * 57.29578f;
}

void CarAIController::Awake() {
  rigbody = GetComponent<platform::RigidBody>();
  movePath = GetComponent<MovePath>();  // the spawner binds the new one by hand as well
  carMove = GetComponent<platform::SimpleCar>();
  TrafficStats* stats = &TrafficStats::Of(engine());
  if (platform::RigidBody* body = rigbody.get()) {
    // Touches between the player's vehicle and a traffic car, for the run report.
    body->SetImpactListener([stats](const platform::Impact& impact) {
      const platform::Collider* other = impact.other;
      if (!other) return;
      const platform::RigidBody* otherBody = other->attachedRigidbody();
      const platform::GameObject& who = otherBody ? otherBody->gameObject() : other->gameObject();
      if (who.CompareTag("Player")) ++stats->playerContacts;
    });
  }
}

void CarAIController::Bind(MovePath& path) { movePath = &path; }

void CarAIController::Start() {
  player = engine().FindWithTag("Player");
  startSpeed = moveSpeed;
  bc = GetComponent<platform::BoxCollider>();
}

void CarAIController::GiveBack(GiveBackReason reason) {
  if (given_back_) return;
  given_back_ = true;
  TrafficStats::Of(engine()).Returned(reason);
  Orvik::ObjectPoolingExtentions::Recycle(&gameObject());
}

void CarAIController::Update() {
  if (given_back_) return;
  const MovePath* path = movePath.get();
  if (!path || !path->trafficManager) {
    GiveBack(GiveBackReason::LaneGone);  // its spawner went with its tile
    return;
  }
  const platform::Transform& t = transform();
  const Vec3 p = t.position();
  const Vec3 f = t.forward();
  const float length = bc ? bc->size().z : 4.0f;
  fwdVector = Vec3(p.x + f.x * length * 0.5f, p.y + 1.5f, p.z + f.z * length * 0.5f);
  LRVector = Vec3(p.x + f.x * length * 0.5f, p.y + 1.0f, p.z + f.z * length * 0.5f);
  PushRay();
  if (platform::SimpleCar* car = carMove.get()) car->Drive(curMoveSpeed, 0.0f, 0.0f, 0.0f);
  const float dt = engine().time().deltaTime;
  if (const platform::GameObject* who = player.get()) {
    if (platform::math::Distance(p, who->transform().position()) > kFarFromPlayer) {
      GiveBack(GiveBackReason::Far);
      return;
    }
  }
  const Vec3 d = Vec3(path->finishPos.x, p.y, path->finishPos.z) - p;
  angleBetweenPoint = platform::math::Angle(d, f);
  if (angleBetweenPoint > 60.0f || SideOfStretch(*path, *path->trafficManager, p) > kOffLane) {
    waktu += dt;
    if (waktu > 5.0f) {
      GiveBack(GiveBackReason::OffCourse);
      return;
    }
  } else {
    waktu = 0.0f;
  }
  const float speed = rigbody ? platform::math::Magnitude(rigbody->velocity()) : 0.0f;
  if (speed < 1.0f && !tempStop) {
    waktuStop += dt;
    if (waktuStop > 3.0f) GiveBack(GiveBackReason::Stuck);
  } else {
    waktuStop = 0.0f;
  }
}

void CarAIController::StopBehind(float d, float speed, float ownSpeed) {
  if (d < kStopDistance) tempStop = true;
  else if (d > kStopDistance) tempStop = speed < ownSpeed;
}

void CarAIController::PushRay() {
  const platform::Transform& t = transform();
  const Vec3 f = t.forward();
  const Vec3 right = t.right();
  using Ray = platform::PhysicsWorld::Ray;
  const std::array<Ray, 3> rays{Ray{fwdVector, f}, Ray{LRVector - right, f}, Ray{LRVector + right, f}};
  platform::QueryFilter filter;  // the default ray layers: the zone layer's sensors are not seen
  filter.triggers = platform::QueryTriggers::Collide;  // red-light blockers may be trigger volumes
  filter.ignoreRoot = &t;
  // The probes look for vehicles and blockers. The ground's meshes, the dearest part of a cast,
  // could only clear the stop (as nothing ahead does), and a crest would hide a car standing
  // just past it.
  filter.skipFixedMeshes = true;
  auto& physics = platform::PhysicsWorld::Of(engine());
  const std::optional<platform::RaycastHit> hit = physics.RaycastFirst(rays, kProbeLength, filter);
  if (!hit || !hit->collider) {
    tempStop = false;
    return;
  }
  const platform::RigidBody* own = rigbody.get();
  const float ownSpeed = own ? platform::math::Magnitude(own->velocity()) : 0.0f;
  const float d = platform::math::Distance(fwdVector, hit->point);
  // The object that carries the tag: the body's object for a collider on a child of a vehicle.
  platform::RigidBody* body = BodyOf(*hit);
  const platform::GameObject& h = body ? body->gameObject() : hit->collider->gameObject();
  // A tagged vehicle without a body is taken for one standing still.
  const float otherSpeed = body ? platform::math::Magnitude(body->velocity()) : 0.0f;
  if (h.CompareTag("Player") || h.CompareTag("Trailer")) {
    StopBehind(d, otherSpeed, ownSpeed);
  } else if (hit->collider->gameObject().CompareTag("LampuMerah") || h.CompareTag("LampuMerah")) {
    tempStop = true;
  } else if (h.CompareTag("Car")) {
    const MovePath* other = h.GetComponent<MovePath>();
    const MovePath* mine = movePath.get();
    // Another lane's car keeps the decision as it was; a car without a lane counts as in ours.
    if (other && mine && other->w != mine->w) return;
    StopBehind(d, otherSpeed, ownSpeed);
  } else {
    tempStop = false;
  }
}

void CarAIController::FixedUpdate() {
  if (given_back_) return;
  GetPath();
  if (given_back_) return;
  Drive();
  if (moveBrake) moveSpeed = startSpeed * 0.6f;
}

void CarAIController::GetPath() {
  MovePath* path = movePath.get();
  if (!path) return;
  const TrafficManager* manager = path->trafficManager.get();
  if (!manager) {
    GiveBack(GiveBackReason::LaneGone);
    return;
  }
  const Vec3 p = rigbody ? rigbody->transform().position() : transform().position();
  const float d = Horizontal(p, path->finishPos);
  const int n = path->targetPointsTotal;
  if (d < 10.0f && path->nextFinishPos != Vec3(0.0f)) {
    angleBetweenPoint = platform::math::Angle(path->nextFinishPos - p, transform().forward());
    if (angleBetweenPoint > maxAngleToMoveBreak) moveBrake = true;
  }
  if (d > walkPointThreshold) return;
  const int w = path->w;
  if (path->forward) {
    if (path->targetPoint == n) {
      if (path->loop) {
        path->finishPos = manager->getStartPoint(w);
        path->targetPoint = 0;
      } else {
        GiveBack(GiveBackReason::LaneEnd);
      }
      return;
    }
    path->targetPoint += 1;
    path->finishPos = manager->getNextPoint(w, path->targetPoint);
    if (path->targetPoint != n) path->nextFinishPos = manager->getNextPoint(w, path->targetPoint + 1);
    return;
  }
  if (path->targetPoint - 1 >= 0) {
    path->targetPoint -= 1;
    path->finishPos = manager->getNextPoint(w, path->targetPoint);
    if (path->targetPoint - 1 >= 0) path->nextFinishPos = manager->getNextPoint(w, path->targetPoint - 1);
  } else if (path->loop) {
    path->finishPos = manager->getNextPoint(w, n);
    path->targetPoint = n;
  } else {
    GiveBack(GiveBackReason::LaneEnd);
  }
}

void CarAIController::Drive() {
  const float dt = engine().time().fixedDeltaTime;
  if (tempStop) {
    curMoveSpeed += (0.0f - curMoveSpeed) * std::min(2.0f * dt, 1.0f);
    if (curMoveSpeed < 0.2f) curMoveSpeed = 0.0f;
  } else {
    curMoveSpeed += (moveSpeed - curMoveSpeed) * std::min(dt, 1.0f);
  }
  platform::SimpleCar* car = carMove.get();
  // Without a car model there are no wheels to steer or to count: the car only follows its cap.
  if (car) {
    CarOverturned();
    if (given_back_) return;
    const MovePath* path = movePath.get();
    const platform::Transform& t = transform();
    const float a = path ? std::clamp(AngleSigned(t.forward(), path->finishPos - t.position(), t.up()), -20.0f, 20.0f)
                         : 0.0f;
    for (platform::WheelCollider* wheel : car->wheels()) {
      if (wheel->transform().localPosition().z > 0.0f) wheel->SetSteerAngle(a);
    }
  }
  // The cap holds the speed over the ground; the fall down a hill is left to gravity.
  if (platform::RigidBody* body = rigbody.get()) {
    const Vec3 v = body->velocity();
    const float flat = std::sqrt(v.x * v.x + v.z * v.z);
    if (flat > curMoveSpeed) {
      const float scale = flat > 0.0f ? curMoveSpeed / flat : 0.0f;
      body->SetVelocity(Vec3(v.x * scale, v.y, v.z * scale));
    }
  }
}

void CarAIController::CarOverturned() {
  const platform::SimpleCar* car = carMove.get();
  if (!car) return;
  const auto& wheels = car->wheels();
  int grounded = 0;
  for (const platform::WheelCollider* wheel : wheels) grounded += wheel->isGrounded() ? 1 : 0;
  if (!wheels.empty() && grounded >= 3) {
    upTurnTimer = 0.0f;
    return;
  }
  upTurnTimer += engine().time().fixedDeltaTime;
  if (upTurnTimer > 1.0f) GiveBack(GiveBackReason::Overturned);
}

}  // namespace game
