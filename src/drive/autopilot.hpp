#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drive/autopilot_record.hpp"
#include "drive/lajur_traffic.hpp"
#include "drive/road_centre_line.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/math/vector.hpp"

namespace game {

class GameManager;

/// Drives the player's vehicle to the destination through the GameInput entry points only:
/// follows the road's centre line shifted into the driving lane, slows for curves and near
/// the arrival marker, confirms each next-tile prompt ("TombolNextMap") and takes the wage at
/// arrival ("TombolFinishNo"), all through the UI by name. On the way a bus stops at the
/// passenger stops beside its lane (kerb-side door open, "ButtonBukaPintu", the door shut once
/// everyone sits), a truck or the pickup at a cargo stop ("ButtonPickup"). It lives across scene loads.
class Autopilot : public platform::Behaviour {
 public:
  /// The road's centre line; empty: a straight line through the current tile's entry point.
  RoadCentreLine centreLine;
  /// Filled while driving; may be shared with whoever reports on the run.
  std::shared_ptr<AutopilotRecord> record = std::make_shared<AutopilotRecord>();
  /// Without a drive controller (tests): the vehicle to drive, the direction along x and the lane side.
  platform::Ref<platform::VehicleController> vehicle;
  float travelDirection = 1.0f;
  LajurTraffic lajurTraffic = LajurTraffic::LajurKiri;

  /// Distance of the lane's middle from the centre line, in metres.
  float laneOffset = 2.0f;
  /// Top speed on a straight road, m/s.
  float cruiseSpeed = 19.0f;
  /// Sideways acceleration allowed in curves, m/s².
  float lateralAcceleration = 1.6f;
  /// Speed when nearing the arrival marker, m/s, and from how far.
  float arrivalSpeed = 7.0f;
  float arrivalDistance = 80.0f;
  /// Turning round where the road lies behind (every spawn point faces east): a turn in several
  /// legs, forward and back at full lock, that keeps the wheels on the road and its kerbs and
  /// the body within `turnRoom` of the centre line, in metres (the kerbs reach 5 m out, where
  /// the ground drops; the city's buildings stand 14 m out or more).
  float wheelRoom = 4.8f;
  float turnRoom = 11.0f;
  /// Speed of each leg of the turn, m/s.
  float turnSpeed = 1.5f;
  /// Heading off the road's direction, in degrees, above which the vehicle turns round, and
  /// below which the turn is over and the lane is followed again.
  float turnStartAngle = 100.0f;
  float turnDoneAngle = 25.0f;

  /// Stopping at a red signal: how far short of the red-light blocker the front stops, in
  /// metres, and the braking (m/s²) past which a light that turns red too close is passed.
  float redStopMargin = 1.5f;
  float redRunDecel = 6.0f;

  /// Following traffic in its lane: the gap kept to a car ahead is `followGap` metres plus
  /// `followTime` seconds of the vehicle's speed; `brakeDecel` (m/s²) is the braking it plans with.
  float followGap = 7.0f;
  float followTime = 1.6f;
  float brakeDecel = 3.0f;
  /// The hardest braking, m/s², it takes on to stop for a level crossing that closes ahead of it;
  /// closer than that it goes on over (the train is still well away).
  float crossingBrakeDecel = 4.0f;

  /// Fuel: below this share of the tank the vehicle stops at the next fuel station ahead (within
  /// `stationReach` metres) and fills up; it declines every fuel offer that comes with an ad.
  float refuelShare = 1.0f / 3.0f;
  float stationReach = 400.0f;

  /// Stops on the way: a bus stops at the passenger stops beside its lane, a truck or the pickup
  /// at a cargo stop. Zones looked for up to `stopLookAhead` metres ahead; the braking planned
  /// to stand in one (m/s²); how long it waits for the door to swing and for the passengers to
  /// sit (seconds, at most).
  float stopLookAhead = 160.0f;
  float stopDecel = 1.6f;
  float doorSeconds = 1.2f;
  float boardingSeconds = 30.0f;

  /// The ferry: when set, a ferry whose landing lies ahead on the route and that crosses the way
  /// the vehicle goes is taken ("ButtonKapal"): onto the landing and into its zone, aboard until
  /// it lands, off and back into the lane. Landings looked for up to `ferryLookAhead` metres
  /// ahead; the speed off the road, m/s.
  bool takeFerry = false;
  float ferryLookAhead = 150.0f;
  float ferrySpeed = 4.5f;

  /// Steers with the buttons: the stored control mode becomes "Tombol" while it drives.
  void Start() override;
  void Update() override;
  /// Gives the profile back the control mode it had.
  void OnDestroy() override;

  /// The lane's target z offset from the centre for a direction along x: the lane is on the
  /// left of the direction of travel when traffic keeps left, on the right otherwise.
  static float LaneZOffset(float direction, LajurTraffic side, float offset);
  /// The safe speed for a curvature (1 / radius) with the allowed sideways acceleration, capped.
  static float CurveSpeed(float curvature, float lateralAcceleration, float cap);
  /// The signed angle in radians that turns a level heading `from` onto `to` (positive to the
  /// right, as the steering).
  static float TurnAngle(const platform::Vec3& from, const platform::Vec3& to);

 private:
  enum class TurnLeg { None, Forward, Reverse };

  void Drive(platform::VehicleController& car, float direction, LajurTraffic side, std::optional<float> finishX,
             std::optional<float> stopX = std::nullopt);
  /// One frame of turning round; false once the vehicle faces along the road.
  bool TurnRound(platform::VehicleController& car, float direction, float targetAngle);
  bool LegBlocked(const platform::VehicleController& car, bool forward) const;
  void ShowGear(bool forward);
  std::optional<platform::Vec3> CentreAt(float x) const;
  /// Whether `at` lies within `tolerance` of the middle of the lane `laneZ` off the road's centre.
  bool InLane(const platform::Vec3& at, float laneZ, float tolerance) const;
  /// What a sphere over the road ahead of the vehicle, `reach` long and `margin` more all round,
  /// overlaps (the vehicle's own colliders left out; triggers as `triggers` says).
  std::vector<platform::RaycastHit> OverlapAhead(const platform::VehicleController& car, float direction, float reach,
                                                 platform::QueryTriggers triggers, float margin = 0.0f) const;
  /// The nearest vehicle ahead in the lane: the gap to it (bumper to bumper, along the road) and
  /// its speed along the direction of travel; nothing when the lane ahead is clear.
  struct Ahead {
    float gap;
    float speed;
  };
  std::optional<Ahead> VehicleAhead(const platform::VehicleController& car, float direction, float laneZ) const;
  /// The nearest red-light blocker (tag "LampuMerah") ahead across the vehicle's lane: the gap
  /// from the vehicle's front to it, and its object's id; nothing when the lane's signal ahead
  /// is not red.
  struct RedLight {
    float gap;
    std::uint64_t id;
  };
  std::optional<RedLight> RedAhead(const platform::VehicleController& car, float direction, float laneZ) const;
  /// Counts a stop at a red light (once per light) and the time the vehicle stands there
  /// (`holder`: the id of the red light that holds it, 0 for none).
  void NoteRed(std::uint64_t holder, float speed);
  /// The gap from the front of the vehicle to the traffic blocker of a closed level crossing ahead
  /// in its lane; nothing when the way is open.
  std::optional<float> ClosedCrossingAhead(const platform::VehicleController& car, float direction, float laneZ) const;
  /// Holds the vehicle short of a closed level crossing it can still stop for: as a standing car
  /// at the blocker. Nothing when there is none, or it is too close to stop (then it goes on over).
  std::optional<Ahead> CrossingHold(const platform::VehicleController& car, float direction, float laneZ);
  float CurvatureAhead(float x, float direction, float distance) const;
  void HandleDriveController(GameManager& gm);
  void NoteTile(GameManager& gm);
  void NoteTileChange(bool loading);
  void NotePose(GameManager& gm);
  void NoteFuel(GameManager& gm);
  /// Closes the fuel offers that an ad would pay.
  void DeclineFuelOffers(GameManager& gm);
  /// Where along x to stop for fuel, when the tank wants filling and a station lies ahead.
  std::optional<float> FuelStop(GameManager& gm, const platform::VehicleController& car, float direction);
  /// The stop visit: finds the next zone ahead in the lane, and once standing in it works the
  /// doors and the context button. True while the vehicle is to stand still.
  bool VisitStops(GameManager& gm, platform::VehicleController& car, float direction);
  std::optional<float> StopAhead(GameManager& gm, const platform::Vec3& position, float direction);
  /// Presses a button of the cabin panel; where the player has hidden the panel, shows it for
  /// the press and hides it again, as a player would.
  bool PressCabinButton(GameManager& gm, const char* name);

  /// The ferry crossing: looks for a ferry ahead, drives onto it, rides, drives off. True while
  /// it holds the vehicle still itself (aboard); `stopX` is where to stand, while heading for it.
  bool TakeFerry(GameManager& gm, platform::VehicleController& car, float direction, std::optional<float>& stopX);
  /// The lane's z offset from the centre at x: the driving lane, or the way onto and off a ferry.
  float LaneAt(float x, float direction, LajurTraffic side) const;

  enum class FerryStep { None, Approach, Aboard, Leaving };
  FerryStep ferry_step_ = FerryStep::None;
  platform::Ref<platform::GameObject> ferry_zone_;
  float ferry_from_ = 0.0f;   // x of the zone at its landing
  float ferry_to_ = 0.0f;     // x where the ferry lands
  float ferry_lane_ = 0.0f;   // the deck's middle, z from the centre line
  float ferry_wait_ = 0.0f;

  enum class StopStep { None, Opening, Boarding, Closing, Loading };
  StopStep stop_step_ = StopStep::None;
  float stop_seconds_ = 0.0f;
  platform::Ref<platform::GameObject> stop_zone_;
  std::vector<platform::Ref<platform::GameObject>> boarding_;
  std::vector<platform::Ref<platform::GameObject>> zones_;
  int zones_tile_ = -1;
  // Where the vehicle is to stand, along x, while it heads for a stop.
  std::optional<float> stop_x_;

  platform::Ref<GameManager> gm_;
  std::optional<std::string> player_mode_;  // the stored control mode before the autopilot took over
  bool layout_shown_ = false;
  bool prompt_pressed_ = false;
  bool finish_pressed_ = false;
  bool tile_changing_ = false;
  bool press_failed_logged_ = false;
  std::optional<platform::Vec3> fallback_centre_;
  TurnLeg turn_leg_ = TurnLeg::None;
  float turn_side_ = 1.0f;  // +1 the turn goes to the right, -1 to the left, for all its legs
  bool turn_stopping_ = false;
  float leg_seconds_ = 0.0f;
  bool reverse_shown_ = false;
  std::uint64_t red_stopped_at_ = 0;  // the red light of the last counted stop
  bool crossing_hold_ = false;     // stopping or standing for a closed level crossing
  bool crossing_counted_ = false;  // that stop is counted in the record
  // The station zone whose fuel button was pressed: each is asked once (a fill-up the money does
  // not cover is not asked again).
  std::vector<platform::Ref<platform::GameObject>> stations_asked_;
  float station_wait_ = 0.0f;
};

}  // namespace game
