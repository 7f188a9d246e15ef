#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/math/vector.hpp"
#include "pools/i_pooled.hpp"
#include "traffic/traffic_stats.hpp"

namespace platform {
class BoxCollider;
class RigidBody;
class SimpleCar;
}  // namespace platform

namespace game {

class MovePath;

/// The driver of one traffic car: follows the lane point by point, eases to its cruise speed,
/// stops behind slower vehicles of its lane, the player's vehicle and red-light blockers, and
/// gives the car back to its pool when it is far away, stuck, off course, overturned or at the
/// end of a lane that does not loop. Attached by the spawner at every hand-out.
class CarAIController : public platform::Behaviour, public Orvik::IDiscardOnRecycle {
 public:
  platform::Ref<platform::RigidBody> rigbody;
  platform::Ref<platform::BoxCollider> bc;
  platform::Ref<MovePath> movePath;
  platform::Ref<platform::SimpleCar> carMove;
  platform::Vec3 fwdVector{0.0f};
  platform::Vec3 LRVector{0.0f};
  float startSpeed = 0.0f;
  float curMoveSpeed = 0.0f;
  float angleBetweenPoint = 0.0f;
  float upTurnTimer = 0.0f;
  bool moveBrake = false;
  bool tempStop = false;
  platform::Ref<platform::GameObject> player;
  bool hilang = false;
  float waktuStop = 0.0f;
  float waktu = 0.0f;
  float moveSpeed = 0.0f;
  float maxAngleToMoveBreak = 8.0f;
  float walkPointThreshold = 10.0f;

  float MOVE_SPEED() const { return moveSpeed; }
  void SetMOVE_SPEED(float v) { moveSpeed = v; }
  float MaxAngle() const { return maxAngleToMoveBreak; }
  void SetMaxAngle(float v) { maxAngleToMoveBreak = v; }
  float START_SPEED() const { return startSpeed; }
  bool TEMP_STOP() const { return tempStop; }

  /// Ties the driver to the follower attached with it (never to a stale one of an earlier hand-out).
  void Bind(MovePath& path);
  /// Whether the car has been given back (the driver then does nothing more).
  bool givenBack() const { return given_back_; }

  void PushRay();
  void GetPath();
  void Drive();
  void CarOverturned();
  static float AngleSigned(const platform::Vec3& from, const platform::Vec3& to, const platform::Vec3& axis);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void GiveBack(GiveBackReason reason);
  /// The stopping rule for a vehicle ahead at distance `d`, moving at `speed`.
  void StopBehind(float d, float speed, float ownSpeed);

  bool given_back_ = false;
};

}  // namespace game
