#include "drive/autopilot.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/fuel_manager.hpp"
#include "controls/fuel_system.hpp"
#include "controls/game_input.hpp"
#include "drive/game_manager.hpp"
#include "stops/kapal_walk.hpp"
#include "stops/stop_tags.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/kits/waypoint_mover.hpp"
#include "platform/kits/waypoints_holder.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/ui/ui.hpp"

namespace game {
namespace {

// Whether a traffic blocker belongs to a level crossing: the crossing is the object that holds
// a "KAclose" zone.
bool InLevelCrossing(const platform::GameObject& blocker) {
  for (const platform::Transform* up = blocker.transform().parent(); up; up = up->parent()) {
    for (std::size_t i = 0; i < up->childCount(); ++i) {
      if (up->GetChild(i)->gameObject().CompareTag("KAclose")) return true;
    }
  }
  return false;
}

constexpr float kDegrees = 57.2957795f;

bool Shown(const platform::Ref<platform::GameObject>& panel) {
  const platform::GameObject* object = panel.get();
  return object && object->activeInHierarchy();
}

// The tile number in a tile data object's name ("Terrain 4 Data" → 4), or 0.
int TileOf(const platform::Transform* data) {
  if (!data) return 0;
  const std::string& name = data->gameObject().name();
  constexpr std::string_view kPrefix = "Terrain ";
  if (name.rfind(kPrefix, 0) != 0) return 0;
  int n = 0;
  for (std::size_t i = kPrefix.size(); i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) n = n * 10 + (name[i] - '0');
  return n;
}

}  // namespace

float Autopilot::LaneZOffset(float direction, LajurTraffic side, float offset) {
  // Facing +x the left hand points to +z; facing −x to −z.
  const float left = direction >= 0.0f ? 1.0f : -1.0f;
  return side == LajurTraffic::LajurKiri ? left * offset : -left * offset;
}

float Autopilot::CurveSpeed(float curvature, float lateralAcceleration, float cap) {
  if (curvature <= 1e-5f) return cap;
  return std::min(cap, std::sqrt(lateralAcceleration / curvature));
}

float Autopilot::TurnAngle(const platform::Vec3& from, const platform::Vec3& to) {
  constexpr float kPi = 3.14159265f;
  float angle = std::atan2(to.x, to.z) - std::atan2(from.x, from.z);
  if (angle > kPi) angle -= 2.0f * kPi;
  if (angle <= -kPi) angle += 2.0f * kPi;
  return angle;
}

std::optional<platform::Vec3> Autopilot::CentreAt(float x) const {
  if (centreLine) {
    if (std::optional<platform::Vec3> point = centreLine(x)) return point;
  }
  if (!fallback_centre_) return std::nullopt;
  return platform::Vec3(x, fallback_centre_->y, fallback_centre_->z);
}

// The largest turn of the centre line per metre over the next `distance` metres.
float Autopilot::CurvatureAhead(float x, float direction, float distance) const {
  constexpr float kStep = 10.0f;
  float worst = 0.0f;
  std::optional<float> last_heading;
  for (float s = 0.0f; s <= distance; s += kStep) {
    const auto a = CentreAt(x + direction * s);
    const auto b = CentreAt(x + direction * (s + kStep));
    if (!a || !b) break;
    const float heading = std::atan2(b->z - a->z, std::abs(b->x - a->x));
    if (last_heading) worst = std::max(worst, std::abs(heading - *last_heading) / kStep);
    last_heading = heading;
  }
  return worst;
}

// Its steering goes through the steering amount, which only the button mode hands on.
void Autopilot::Start() {
  const std::string mode = platform::PlayerPrefs::GetString("Setir");
  if (mode == "Tombol") return;
  player_mode_ = mode;
  platform::PlayerPrefs::SetString("Setir", "Tombol");
}

void Autopilot::OnDestroy() {
  if (player_mode_) platform::PlayerPrefs::SetString("Setir", *player_mode_);
}

void Autopilot::Update() {
  if (!gm_) {
    if (platform::GameObject* controller = engine().FindWithTag("GameController")) gm_ = controller->GetComponent<GameManager>();
  }
  if (GameManager* gm = gm_.get()) {
    if (!layout_shown_) gm->PilihKemudi();
    layout_shown_ = true;
    HandleDriveController(*gm);
    return;
  }
  if (record->arrived) {
    record->finished = true;  // the drive scene is gone: back in the menu
    return;
  }
  if (platform::VehicleController* car = vehicle.get()) Drive(*car, travelDirection, lajurTraffic, std::nullopt);
}

void Autopilot::HandleDriveController(GameManager& gm) {
  NoteTile(gm);
  if (record->rescues.size() != gm.rescues.size()) record->rescues = gm.rescues;
  NoteTileChange(Shown(gm.CanvasLoading));
  NotePose(gm);
  if (Shown(gm.PanelFinish)) {
    if (!finish_pressed_) {
      record->arrivalFrame = static_cast<long>(engine().time().frameCount);
      record->wage = gm.TotalGaji;
      finish_pressed_ = platform::ui::Press(engine(), "TombolFinishNo");
      record->arrived = finish_pressed_;
      if (!finish_pressed_ && !press_failed_logged_) {
        platform::Log::Error("Autopilot: the arrival panel has no button 'TombolFinishNo' to take the wage");
        press_failed_logged_ = true;
      }
    }
    return;
  }
  if (Shown(gm.PanelLoadingMap)) {
    GameInput::VehicleAccel(0.0f);
    GameInput::VehicleBrake(1.0f);
    if (!prompt_pressed_) {
      prompt_pressed_ = platform::ui::Press(engine(), "TombolNextMap");
      if (prompt_pressed_) {
        ++record->promptsConfirmed;
        record->promptFrames.push_back(static_cast<long>(engine().time().frameCount));
        record->tileChangeFrames.push_back(engine().time().frameCount);
        tile_changing_ = true;
      } else if (!press_failed_logged_) {
        platform::Log::Error("Autopilot: the next-tile prompt has no button 'TombolNextMap'");
        press_failed_logged_ = true;
      }
    }
    return;
  }
  prompt_pressed_ = false;
  if (Shown(gm.CanvasLoading)) {
    GameInput::VehicleAccel(0.0f);
    return;
  }
  platform::GameObject* player = gm.player.get();
  platform::VehicleController* car = player ? player->GetComponent<platform::VehicleController>() : nullptr;
  if (!car) return;
  record->offRoadSeconds = car->offRoadSeconds();
  if (platform::Transform* entry = gm.Teleport1.get()) fallback_centre_ = entry->position();
  const platform::GameObject* finish = gm.finishPoint.get();
  const std::optional<float> finish_x =
      finish ? std::optional<float>(finish->transform().position().x) : std::nullopt;
  const float px = player->transform().position().x;
  const float direction = finish_x && *finish_x < px ? -1.0f : 1.0f;
  if (finish_x) record->finishDistance = std::abs(*finish_x - px);
  NoteFuel(gm);
  DeclineFuelOffers(gm);
  std::optional<float> ferry_stop;
  if (TakeFerry(gm, *car, direction, ferry_stop)) return;
  if (ferry_step_ != FerryStep::None) {
    Drive(*car, direction, gm.lajurTraffic, finish_x, ferry_stop);
    return;
  }
  if (VisitStops(gm, *car, direction)) {
    GameInput::VehicleAccel(0.0f);
    GameInput::VehicleBrake(1.0f);
    GameInput::VehicleSteer(0.0f);
    return;
  }
  Drive(*car, direction, gm.lajurTraffic, finish_x, FuelStop(gm, *car, direction));
}

void Autopilot::NoteFuel(GameManager& gm) {
  if (const FuelSystem* tank = gm.fuelSystem.get()) record->fuel.used = tank->used;
  record->fuel.refuels = gm.refuels;
  record->fuel.spent = gm.fuelSpent;
}

void Autopilot::DeclineFuelOffers(GameManager& gm) {
  if (Shown(gm.PanelFuelLimit)) platform::ui::Press(engine(), "TutupFuelLimit");
  const FuelSystem* tank = gm.fuelSystem.get();
  if (tank && Shown(tank->PanelFuelUnlimited)) platform::ui::Press(engine(), "TombolCancelFuelUnlimited");
}

std::optional<float> Autopilot::FuelStop(GameManager& gm, const platform::VehicleController& car, float direction) {
  const FuelSystem* tank = gm.fuelSystem.get();
  if (!tank || tank->unlimited || tank->current >= tank->kapasitas * refuelShare) return std::nullopt;
  const platform::Vec3 at = car.transform().position();
  const auto asked = [&](const platform::GameObject* zone) {
    return std::any_of(stations_asked_.begin(), stations_asked_.end(), [&](const auto& r) { return r.get() == zone; });
  };
  // Standing in a station: hold still there and press the fuel button once.
  platform::GameObject* in_zone = nullptr;
  if (gm.FuelPump) in_zone = gm.fuelManager ? gm.fuelManager->Tanda.get() : gm.Tanda.get();
  if (in_zone && !asked(in_zone)) {
    if (std::abs(car.forwardSpeed()) < 0.3f) {
      stations_asked_.push_back(in_zone);
      platform::ui::Press(engine(), "ButtonFuel");
    }
    return at.x;
  }
  // The nearest station ahead whose zone is still at the road (a used one has sunk).
  platform::GameObject* nearest = nullptr;
  float nearest_along = 0.0f;
  for (platform::GameObject* zone : engine().FindGameObjectsWithTag(FuelManager::kStationTag)) {
    const platform::Vec3 z = zone->transform().position();
    const float along = (z.x - at.x) * direction;
    if (along < -2.0f || along > stationReach || std::abs(z.y - at.y) > 5.0f || asked(zone)) continue;
    if (!nearest || along < nearest_along) {
      nearest = zone;
      nearest_along = along;
    }
  }
  if (!nearest) return std::nullopt;
  // Standing at a zone that does not take the vehicle in: give it up after a few seconds.
  if (nearest_along < 2.0f && std::abs(car.forwardSpeed()) < 0.3f) {
    station_wait_ += engine().time().deltaTime;
    if (station_wait_ > 3.0f) {
      platform::Log::Warning("Autopilot: the fuel station at x {:.0f} does not take the vehicle in; driving on", nearest->transform().position().x);
      stations_asked_.push_back(nearest);
      station_wait_ = 0.0f;
      return std::nullopt;
    }
  } else {
    station_wait_ = 0.0f;
  }
  return nearest->transform().position().x;
}

// The zone markers of the stops this vehicle serves, gathered once per tile: the passenger
// stops for a bus, the cargo stops for a vehicle with a cargo anchor.
std::optional<float> Autopilot::StopAhead(GameManager& gm, const platform::Vec3& position, float direction) {
  const std::string_view tag = gm.penumpangManager ? kTagPenumpang : gm.pickupManager ? kTagPickup : std::string_view();
  if (tag.empty()) return std::nullopt;
  const int tile = record->tiles.empty() ? 0 : record->tiles.back();
  if (tile != zones_tile_) {
    zones_tile_ = tile;
    zones_.clear();
    for (platform::GameObject* zone : engine().FindGameObjectsWithTag(tag)) zones_.emplace_back(zone);
  }
  const float lane = LaneZOffset(direction, gm.lajurTraffic, laneOffset);
  std::optional<float> nearest;
  for (const platform::Ref<platform::GameObject>& ref : zones_) {
    const platform::GameObject* zone = ref.get();
    if (!zone) continue;
    const platform::Vec3 at = zone->transform().position();
    // A sunk marker has been used; a zone beside the other lane belongs to the other direction.
    if (at.y < position.y - 4.0f) continue;
    const std::optional<platform::Vec3> centre = CentreAt(at.x);
    if (!centre || std::abs(at.z - (centre->z + lane)) > 1.5f) continue;
    const float along = (at.x - position.x) * direction;
    if (along < -3.0f || along > stopLookAhead) continue;
    if (!nearest || along < (*nearest - position.x) * direction) {
      nearest = at.x;
      stop_zone_ = ref;
    }
  }
  return nearest;
}

bool Autopilot::PressCabinButton(GameManager& gm, const char* name) {
  const bool hidden = gm.isKontrol;
  if (hidden) platform::ui::Press(engine(), "TombolSembunyi");
  const bool pressed = platform::ui::Press(engine(), name);
  if (hidden) platform::ui::Press(engine(), "TombolSembunyi");
  return pressed;
}

bool Autopilot::VisitStops(GameManager& gm, platform::VehicleController& car, float direction) {
  const float dt = engine().time().deltaTime;
  const platform::Vec3 position = car.transform().position();
  const bool right = gm.lajurTraffic == LajurTraffic::LajurKanan;
  const char* door = right ? "BukaPintuKanan" : "BukaPintuKiri";
  switch (stop_step_) {
    case StopStep::None: break;
    case StopStep::Opening:
      stop_seconds_ += dt;
      if (stop_seconds_ >= doorSeconds) {
        if (platform::ui::Press(engine(), "ButtonBukaPintu")) {
          boarding_ = gm.daftarPenumpang;
          record->stopFrames.push_back(static_cast<long>(engine().time().frameCount));
        }
        stop_step_ = StopStep::Boarding;
        stop_seconds_ = 0.0f;
      }
      return true;
    case StopStep::Boarding: {
      stop_seconds_ += dt;
      bool walking = false;
      for (const platform::Ref<platform::GameObject>& ref : boarding_) {
        const platform::GameObject* passenger = ref.get();
        const auto* follower = passenger ? passenger->GetComponent<platform::WaypointMover>() : nullptr;
        walking = walking || (follower && follower->isActiveAndEnabled() && follower->inMove);
      }
      if (!walking || stop_seconds_ > boardingSeconds) {
        if (gm.PintuTerbuka()) PressCabinButton(gm, door);
        stop_step_ = StopStep::Closing;
        stop_seconds_ = 0.0f;
      }
      return true;
    }
    case StopStep::Closing:
    case StopStep::Loading:
      stop_seconds_ += dt;
      if (stop_seconds_ >= doorSeconds) {
        stop_step_ = StopStep::None;
        stop_x_.reset();
        return false;
      }
      return true;
  }
  stop_x_ = StopAhead(gm, position, direction);
  if (!stop_x_) return false;
  const bool inZone = gm.penumpangManager ? gm.Penumpang : gm.Pickup;
  const float along = (*stop_x_ - position.x) * direction;
  if (!inZone || std::abs(car.forwardSpeed()) > 0.3f || along > 1.5f) return false;
  stop_seconds_ = 0.0f;
  if (gm.penumpangManager) {
    if (!gm.PintuTerbuka()) PressCabinButton(gm, door);
    stop_step_ = StopStep::Opening;
  } else {
    platform::ui::Press(engine(), "ButtonPickup");
    record->stopFrames.push_back(static_cast<long>(engine().time().frameCount));
    stop_step_ = StopStep::Loading;
  }
  return true;
}

float Autopilot::LaneAt(float x, float direction, LajurTraffic side) const {
  const float lane = LaneZOffset(direction, side, laneOffset);
  if (ferry_step_ == FerryStep::None) return lane;
  // Off the lane onto the landing short of the zone, straight across, back into the lane past
  // the far landing; smooth at both ends.
  const float u = (x - ferry_from_) * direction, across = (ferry_to_ - ferry_from_) * direction;
  const auto smooth = [](float a, float b, float v) {
    const float t = std::clamp((v - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
  };
  const float on = smooth(-42.0f, -12.0f, u) * (1.0f - smooth(across + 8.0f, across + 34.0f, u));
  return lane + (ferry_lane_ - lane) * on;
}

bool Autopilot::TakeFerry(GameManager& gm, platform::VehicleController& car, float direction, std::optional<float>& stopX) {
  if (!takeFerry) return false;
  platform::GameObject* player = gm.player.get();
  const platform::Vec3 position = car.transform().position();
  const float u = (position.x - ferry_from_) * direction;
  switch (ferry_step_) {
    case FerryStep::None: {
      // A ferry at its landing ahead, still to be used, that goes the way the route goes.
      for (platform::GameObject* zone : engine().FindGameObjectsWithTag(kTagKapal)) {
        const platform::Vec3 at = zone->transform().position();
        const float along = (at.x - position.x) * direction;
        if (along < 20.0f || along > ferryLookAhead || at.y < position.y - 4.0f) continue;
        const platform::Transform* boat = zone->transform().parent();
        const auto* follower = boat ? boat->gameObject().GetComponent<platform::WaypointMover>() : nullptr;
        const platform::WaypointsHolder* path = follower ? follower->waypointsHolder.get() : nullptr;
        if (!path || path->size() < 2 || follower->isActiveAndEnabled()) continue;
        const float lands = path->WorldPosition(path->size() - 1).x;
        const std::optional<platform::Vec3> centre = CentreAt(at.x);
        if ((lands - at.x) * direction < 10.0f || !centre) continue;
        ferry_zone_ = zone;
        ferry_from_ = at.x;
        ferry_to_ = lands;
        ferry_lane_ = at.z - centre->z;
        ferry_wait_ = 0.0f;
        ferry_step_ = FerryStep::Approach;
        platform::Log::Info("Autopilot: taking the ferry at x {:.0f} across to x {:.0f}", at.x, lands);
        break;
      }
      if (ferry_step_ == FerryStep::None) return false;
      stopX = ferry_from_;
      return false;
    }
    case FerryStep::Approach: {
      stopX = ferry_from_;
      const platform::GameObject* zone = ferry_zone_.get();
      if (!zone || zone->transform().position().y < position.y - 4.0f) {
        ferry_step_ = FerryStep::Leaving;  // gone without us: back into the lane
        return false;
      }
      if (std::abs(car.forwardSpeed()) > 0.3f || std::abs(u) > 1.5f) return false;
      if (gm.KapalMaju && platform::ui::Press(engine(), "ButtonKapal") && player && KapalWalk::Aboard(*player)) {
        record->stopFrames.push_back(static_cast<long>(engine().time().frameCount));
        ferry_step_ = FerryStep::Aboard;
        return true;
      }
      // Standing at the zone that does not take the vehicle in: give it up after a few seconds.
      ferry_wait_ += engine().time().deltaTime;
      if (ferry_wait_ > 3.0f) {
        platform::Log::Warning("Autopilot: the ferry at x {:.0f} does not take the vehicle; driving on", ferry_from_);
        ferry_step_ = FerryStep::Leaving;
      }
      return false;
    }
    case FerryStep::Aboard:
      if (player && KapalWalk::Aboard(*player)) {
        GameInput::VehicleAccel(0.0f);
        GameInput::VehicleBrake(1.0f);
        GameInput::VehicleSteer(0.0f);
        return true;
      }
      ferry_step_ = FerryStep::Leaving;
      return false;
    case FerryStep::Leaving:
      if (u > (ferry_to_ - ferry_from_) * direction + 36.0f || u < -60.0f) ferry_step_ = FerryStep::None;
      return false;
  }
  return false;
}

void Autopilot::NoteTile(GameManager& gm) {
  const int tile = TileOf(gm.Esquina.get());
  if (tile > 0 && (record->tiles.empty() || record->tiles.back() != tile)) record->tiles.push_back(tile);
}

// The frames of a tile change, from the confirmation until its loading screen is gone: the run
// report gives the longest of them as the frame loop timed them.
void Autopilot::NoteTileChange(bool loading) {
  if (!tile_changing_) return;
  const std::int64_t frame = engine().time().frameCount;
  if (record->tileChangeFrames.empty() || record->tileChangeFrames.back() != frame) record->tileChangeFrames.push_back(frame);
  if (!loading && !prompt_pressed_) tile_changing_ = false;
}

// Where the player's vehicle stands, kept past the drive for the run report.
void Autopilot::NotePose(GameManager& gm) {
  const platform::GameObject* player = gm.player.get();
  if (!player) return;
  record->finalPosition = player->transform().position();
  record->finalRotation = player->transform().rotation();
}

void Autopilot::Drive(platform::VehicleController& car, float direction, LajurTraffic side, std::optional<float> finishX,
                      std::optional<float> stopX) {
  const platform::Transform& body = car.transform();
  const platform::Vec3 position = body.position();
  if (!fallback_centre_) fallback_centre_ = position;
  const float speed = car.forwardSpeed();
  const float look_ahead = std::clamp(6.0f + 0.7f * std::abs(speed), 8.0f, 28.0f);
  const std::optional<platform::Vec3> centre = CentreAt(position.x + direction * look_ahead);
  if (!centre) {
    GameInput::VehicleAccel(0.0f);
    GameInput::VehicleBrake(1.0f);
    return;
  }
  const platform::Vec3 target = *centre + platform::Vec3(0.0f, 0.0f, LaneAt(centre->x, direction, side));

  // Pure pursuit: the steer angle that puts the rear axle on an arc through the target.
  const platform::Vec3 local = platform::math::Rotate(platform::math::Inverse(body.rotation()), target - position);
  const float distance = std::max(1.0f, std::sqrt(local.x * local.x + local.z * local.z));
  const float alpha = std::atan2(local.x, local.z);
  const platform::VehicleTuning& tuning = car.tuning();
  float front = 0.0f, rear = 0.0f;
  for (const platform::AxleTuning& axle : tuning.axles) {
    front = std::max(front, axle.z);
    rear = std::min(rear, axle.z);
  }
  const float wheelbase = std::max(1.0f, front - rear);
  const float steer_degrees = std::atan(2.0f * wheelbase * std::sin(alpha) / distance) * kDegrees;
  const float limit = tuning.maxSteerAngle + (tuning.highSpeedSteerAngle - tuning.maxSteerAngle) *
                                                 std::clamp(std::abs(speed) / std::max(tuning.highSpeed, 1.0f), 0.0f, 1.0f);
  if (TurnRound(car, direction, alpha)) return;
  const bool turning_round = std::abs(alpha) > 1.3f;  // the lane lies well aside: crawl round at full lock
  GameInput::VehicleSteer(turning_round ? (alpha > 0.0f ? 1.0f : -1.0f)
                                        : std::clamp(steer_degrees / std::max(limit, 1.0f), -1.0f, 1.0f));

  float wanted = CurveSpeed(CurvatureAhead(position.x, direction, 30.0f + 2.0f * std::abs(speed)), lateralAcceleration,
                            cruiseSpeed);
  if (finishX && std::abs(*finishX - position.x) < arrivalDistance) wanted = std::min(wanted, arrivalSpeed);
  // Heading for a stop: slow so as to stand with the middle of the vehicle at the zone's.
  if (stop_x_) {
    const float room = std::max((*stop_x_ - position.x) * direction, 0.0f);
    if (room <= 1.0f) {
      GameInput::VehicleAccel(0.0f);
      GameInput::VehicleBrake(1.0f);
      GameInput::VehicleHandbrake(0.0f);
      return;
    }
    wanted = std::min(wanted, std::sqrt(2.0f * stopDecel * room) + 0.6f);
  }
  if (turning_round) wanted = std::min(wanted, 3.0f);
  if (ferry_step_ != FerryStep::None) wanted = std::min(wanted, ferrySpeed);
  // A stop ahead (a fuel station): ease down to stand at it.
  if (stopX) {
    const float to_go = (*stopX - position.x) * direction;
    if (to_go < 1.0f) {
      GameInput::VehicleAccel(0.0f);
      GameInput::VehicleBrake(1.0f);
      GameInput::VehicleHandbrake(0.0f);
      return;
    }
    wanted = std::min(wanted, std::max(1.5f, 0.8f * std::sqrt(2.0f * brakeDecel * to_go)));
  }
  // Traffic ahead in the lane: keep the gap, and stop in good time behind a car that stands.
  const float lane_z = LaneAt(position.x, direction, side);
  std::optional<Ahead> ahead = VehicleAhead(car, direction, lane_z);
  if (const std::optional<Ahead> crossing = CrossingHold(car, direction, lane_z); crossing && (!ahead || crossing->gap < ahead->gap)) {
    ahead = crossing;
  }
  if (ahead) {
    const float safe = followGap + followTime * std::max(speed, 0.0f);
    const float room = std::max(ahead->gap - followGap, 0.0f);
    const float follow = std::max(ahead->speed, 0.0f) + (ahead->gap - safe) * 0.35f;
    wanted = std::min(wanted, std::clamp(follow, 0.0f, std::sqrt(2.0f * brakeDecel * room)));
    const float closing = speed - std::max(ahead->speed, 0.0f);
    if (closing > 0.0f && ahead->gap < followGap + closing * closing / (2.0f * brakeDecel) + 2.0f) {
      GameInput::VehicleAccel(0.0f);
      GameInput::VehicleBrake(1.0f);
      GameInput::VehicleHandbrake(0.0f);
      return;
    }
  }
  // A red signal ahead in the lane: stop short of its line, unless it turned red too close to stop.
  std::uint64_t held = 0;
  if (const std::optional<RedLight> red = RedAhead(car, direction, lane_z)) {
    const float room = red->gap - redStopMargin;
    if (speed * speed / (2.0f * redRunDecel) < room + 1.0f) {
      held = red->id;
      const float allowed = std::sqrt(2.0f * brakeDecel * std::max(room, 0.0f));
      wanted = std::min(wanted, allowed);
      if (room < 2.0f || speed > allowed + 1.0f) {
        NoteRed(held, speed);
        GameInput::VehicleAccel(0.0f);
        GameInput::VehicleBrake(1.0f);
        GameInput::VehicleHandbrake(0.0f);
        return;
      }
    }
  }
  NoteRed(held, speed);
  if (speed < wanted - 0.5f) {
    GameInput::VehicleAccel(std::clamp((wanted - speed) * 0.4f, 0.25f, 1.0f));
    GameInput::VehicleBrake(0.0f);
  } else if (speed > wanted + 1.5f) {
    GameInput::VehicleAccel(0.0f);
    GameInput::VehicleBrake(std::clamp((speed - wanted) * 0.15f, 0.1f, 0.7f));
  } else {
    GameInput::VehicleAccel(0.15f);
    GameInput::VehicleBrake(0.0f);
  }
  GameInput::VehicleHandbrake(0.0f);
}

bool Autopilot::InLane(const platform::Vec3& at, float laneZ, float tolerance) const {
  const std::optional<platform::Vec3> centre = CentreAt(at.x);
  return centre && std::abs(at.z - (centre->z + laneZ)) <= tolerance;
}

std::vector<platform::RaycastHit> Autopilot::OverlapAhead(const platform::VehicleController& car, float direction, float reach,
                                                          platform::QueryTriggers triggers, float margin) const {
  platform::QueryFilter filter;
  filter.triggers = triggers;
  filter.ignoreRoot = &car.transform();
  const platform::Vec3 middle = car.transform().position() + platform::Vec3(direction * reach * 0.5f, 0.0f, 0.0f);
  return platform::PhysicsWorld::Of(engine()).OverlapSphere(middle, reach * 0.5f + margin, filter);
}

// Traffic cars (tag "Car") near the road ahead whose sideways place is within a lane's width of
// the vehicle's own lane, measured along the road (which runs along x).
std::optional<Autopilot::Ahead> Autopilot::VehicleAhead(const platform::VehicleController& car, float direction,
                                                        float laneZ) const {
  const platform::Vec3 position = car.transform().position();
  const float half_length = car.tuning().chassisSize.z * 0.5f;
  std::optional<Ahead> nearest;
  for (const platform::RaycastHit& hit : OverlapAhead(car, direction, 70.0f, platform::QueryTriggers::Ignore, 2.0f)) {
    const platform::RigidBody* other = hit.rigidbody();
    if (!other || !other->gameObject().CompareTag("Car")) continue;
    const platform::Vec3 at = other->transform().position();
    const float along = (at.x - position.x) * direction;
    if (along <= 0.0f || !InLane(at, laneZ, 2.2f)) continue;
    const auto* box = other->gameObject().GetComponent<platform::BoxCollider>();
    const float other_half = box ? box->size().z * 0.5f : 2.5f;
    const float gap = along - half_length - other_half;
    const platform::Vec3 v = other->velocity();
    if (!nearest || gap < nearest->gap) nearest = Ahead{gap, v.x * direction};
  }
  return nearest;
}

std::optional<Autopilot::RedLight> Autopilot::RedAhead(const platform::VehicleController& car, float direction, float laneZ) const {
  const platform::Vec3 position = car.transform().position();
  const float half_length = car.tuning().chassisSize.z * 0.5f;
  std::optional<RedLight> nearest;
  // The blockers are trigger volumes.
  for (const platform::RaycastHit& hit : OverlapAhead(car, direction, 80.0f, platform::QueryTriggers::Collide)) {
    if (!hit.collider || !hit.collider->gameObject().CompareTag("LampuMerah")) continue;
    if (InLevelCrossing(hit.collider->gameObject())) continue;  // a crossing's, not a signal's
    const platform::Vec3 at = hit.collider->transform().position();
    const float along = (at.x - position.x) * direction;
    // Only the blocker across its own lane: a side road's lies well off the main road.
    if (along <= 0.0f || !InLane(at, laneZ, 1.0f)) continue;
    const float gap = along - half_length - 0.5f;
    if (!nearest || gap < nearest->gap) nearest = RedLight{gap, hit.collider->gameObject().instanceId()};
  }
  return nearest;
}

// A stop counts when the vehicle comes to rest before a red light it has not stopped at yet;
// every moment it stands there counts as waiting.
void Autopilot::NoteRed(std::uint64_t holder, float speed) {
  if (holder == 0 || std::abs(speed) >= 0.5f) return;
  if (holder != red_stopped_at_) ++record->redStops;
  red_stopped_at_ = holder;
  record->redWaitSeconds += engine().time().deltaTime;
}

// A crossing's traffic blockers (tag "LampuMerah") sit in its sensor, which is active while it is
// closed; the crossing is the object that holds a "KAclose" zone.
std::optional<float> Autopilot::ClosedCrossingAhead(const platform::VehicleController& car, float direction, float laneZ) const {
  const platform::Vec3 position = car.transform().position();
  const float half_length = car.tuning().chassisSize.z * 0.5f;
  std::optional<float> nearest;
  for (const platform::RaycastHit& hit : OverlapAhead(car, direction, 120.0f, platform::QueryTriggers::Collide)) {
    if (!hit.collider || !hit.collider->isTrigger()) continue;
    const platform::GameObject& blocker = hit.collider->gameObject();
    if (!blocker.CompareTag("LampuMerah") || !InLevelCrossing(blocker)) continue;
    const platform::Vec3 at = blocker.transform().position();
    const float gap = (at.x - position.x) * direction - half_length;
    // Its front past the blocker, it goes on over.
    if (gap <= 0.0f || !InLane(at, laneZ, 2.5f)) continue;
    if (!nearest || gap < *nearest) nearest = gap;
  }
  return nearest;
}

std::optional<Autopilot::Ahead> Autopilot::CrossingHold(const platform::VehicleController& car, float direction, float laneZ) {
  const std::optional<float> gap = ClosedCrossingAhead(car, direction, laneZ);
  const float speed = std::max(car.forwardSpeed(), 0.0f);
  // Once it stops for a crossing it keeps stopping; before, only if it can within its braking.
  const float room = gap ? *gap - 2.0f : 0.0f;
  if (!gap || (!crossing_hold_ && (room <= 0.0f || speed * speed > 2.0f * crossingBrakeDecel * room))) {
    crossing_hold_ = crossing_counted_ = false;
    return std::nullopt;
  }
  crossing_hold_ = true;
  if (!crossing_counted_ && speed < 0.5f) {
    ++record->closedStops;
    crossing_counted_ = true;
  }
  return Ahead{*gap, 0.0f};
}

// Facing away from the road's direction (the spawn points all face east, so every drive to the
// west starts so) a single turn at full lock needs more room than the street has: the vehicle
// turns in legs, forward at full lock to one side and back at full lock to the other, each leg
// ending before a wheel leaves the road (a long vehicle whose wheels dropped off the kerb cannot
// climb back), the body leaves the street or it meets something, until it faces along the road.
bool Autopilot::TurnRound(platform::VehicleController& car, float direction, float targetAngle) {
  const platform::Transform& body = car.transform();
  const platform::Vec3 position = body.position();
  const platform::Vec3 heading = platform::math::Rotate(body.rotation(), platform::Vec3(0.0f, 0.0f, 1.0f));
  const std::optional<platform::Vec3> here = CentreAt(position.x);
  const std::optional<platform::Vec3> ahead = CentreAt(position.x + direction * 5.0f);
  const platform::Vec3 road = here && ahead ? *ahead - *here : platform::Vec3(direction, 0.0f, 0.0f);
  const float off_road = std::abs(TurnAngle(heading, road)) * kDegrees;
  if (turn_leg_ == TurnLeg::None) {
    if (off_road < turnStartAngle) return false;
    // Towards the side where the lane lies: across the road from the kerb-side lane.
    turn_leg_ = TurnLeg::Forward;
    turn_side_ = targetAngle >= 0.0f ? 1.0f : -1.0f;
    turn_stopping_ = false;
    leg_seconds_ = 0.0f;
  } else if (off_road < turnDoneAngle) {
    turn_leg_ = TurnLeg::None;
    ShowGear(true);
    return false;
  }

  const bool forward = turn_leg_ == TurnLeg::Forward;
  const float speed = car.forwardSpeed();
  GameInput::VehicleSteer(forward ? turn_side_ : -turn_side_);
  GameInput::VehicleHandbrake(0.0f);
  if (turn_stopping_) {
    // Stand still before the next leg; the wheels turn to its lock meanwhile.
    GameInput::VehicleAccel(0.0f);
    GameInput::VehicleBrake(1.0f);
    if (std::abs(speed) < 0.2f) {
      turn_stopping_ = false;
      leg_seconds_ = 0.0f;
      ShowGear(forward);
    }
    return true;
  }
  leg_seconds_ += engine().time().deltaTime;
  const bool stuck = leg_seconds_ > 1.5f && std::abs(speed) < 0.15f;
  if (stuck || LegBlocked(car, forward)) {
    turn_leg_ = forward ? TurnLeg::Reverse : TurnLeg::Forward;
    turn_stopping_ = true;
    GameInput::VehicleSteer(forward ? -turn_side_ : turn_side_);
    GameInput::VehicleAccel(0.0f);
    GameInput::VehicleBrake(1.0f);
    return true;
  }
  // A negative accelerator drives backwards.
  const float way = forward ? 1.0f : -1.0f;
  const float pace = way * speed;
  if (pace < turnSpeed - 0.3f) {
    GameInput::VehicleAccel(way * std::clamp((turnSpeed - pace) * 0.5f, 0.3f, 1.0f));
    GameInput::VehicleBrake(0.0f);
  } else if (pace > turnSpeed + 0.5f) {
    GameInput::VehicleAccel(0.0f);
    GameInput::VehicleBrake(0.3f);
  } else {
    GameInput::VehicleAccel(way * 0.1f);
    GameInput::VehicleBrake(0.0f);
  }
  return true;
}

// The gear lever on the control panel follows the legs, as a driver's would (the accelerator's
// sign is what drives backwards; the lever only shows it). Without a control panel: nothing.
void Autopilot::ShowGear(bool forward) {
  if (reverse_shown_ == !forward) return;
  reverse_shown_ = !forward;
  platform::ui::Press(engine(), forward ? "TombolD" : "TombolR");
}

// Whether a wheel is about to leave the road, the end of the body that leads this leg the
// street, or that end is about to meet something.
bool Autopilot::LegBlocked(const platform::VehicleController& car, bool forward) const {
  const platform::Transform& body = car.transform();
  const platform::VehicleTuning& tuning = car.tuning();
  const platform::Vec3 half = tuning.chassisSize * 0.5f;
  const float way = forward ? 1.0f : -1.0f;
  const float end = tuning.chassisCenter.z + way * half.z;
  const platform::Vec3 along = platform::math::Rotate(body.rotation(), platform::Vec3(0.0f, 0.0f, way));
  const float reach = 0.2f + 0.35f * std::abs(car.forwardSpeed());  // what the leg covers before it stops
  // A point of the body past its room and on its way further out (one on its way back in is not held).
  const auto outside = [&](const platform::Vec3& local, float room) {
    const platform::Vec3 now = body.position() + platform::math::Rotate(body.rotation(), local);
    const platform::Vec3 next = now + along * reach;
    const std::optional<platform::Vec3> centre_now = CentreAt(now.x);
    const std::optional<platform::Vec3> centre_next = CentreAt(next.x);
    if (!centre_now || !centre_next) return false;
    const float out = std::abs(next.z - centre_next->z);
    return out > room && out >= std::abs(now.z - centre_now->z);
  };
  for (const float side : {-1.0f, 1.0f}) {
    if (outside(platform::Vec3(side * half.x, tuning.chassisCenter.y, end), turnRoom)) return true;
    for (const platform::AxleTuning& axle : tuning.axles) {
      if (outside(platform::Vec3(side * axle.halfTrack, 0.0f, axle.z), wheelRoom)) return true;
    }
  }
  const platform::Vec3 origin =
      body.position() + platform::math::Rotate(body.rotation(), platform::Vec3(0.0f, tuning.chassisCenter.y, end - way * half.x));
  return car.SphereCast(origin, half.x * 0.9f, along, half.x + reach).has_value();
}

}  // namespace game
