/*
 * Runs whole vehicles on a flat road and checks how they accelerate, brake, steer, reverse,
 * collide and sound, along with the loading of their presets. Most tests call Spawn, set inputs on
 * the controller, and step the engine until a speed or a time is reached. Inputs stay set until
 * changed, so a helper's throttle or brake is still on when it returns. Limits are ranges rather
 * than exact values, and the printed lines show the measured figures.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/audio/audio.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/engine/engine.hpp"
#include "platform/kits/vehicle_engine_sound.hpp"
#include "platform/kits/vehicle_audio.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace kits_test {
namespace {

using platform::GameObject;
using platform::VehicleController;

constexpr float kStep = 1.0f / 50.0f;

// A long flat road and one vehicle of a class on it, stepped one physics step per frame.
class Drive : public ::testing::Test {
 protected:
  VehicleController& Spawn(const std::string& vehicleClass) {
    GameObject* ground = engine.CreateGameObject("Ground");
    // Centred at z = 500 and 3000 m long, the road runs from z = -1000 to 2000. A vehicle starting
    // at -900 has 2900 m ahead of it.
    ground->transform().SetPosition({0, -0.5f, 500});
    ground->AddComponent<platform::BoxCollider>()->SetSize({400, 1, 3000});
    vehicle = engine.CreateGameObject("Vehicle");
    vehicle->transform().SetPosition({0, 0.2f, -900});
    auto* controller = vehicle->AddComponent<VehicleController>(vehicleClass);
    vehicle->AddComponent<platform::VehicleAudio>();
    Steps(50);  // settle on the suspension
    return *controller;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kStep);
  }

  // Seconds of full throttle from rest until the forward speed reaches `speed`.
  float TimeTo(VehicleController& car, float speed) {
    car.SetThrottleInput(1.0f);
    int steps = 0;
    // The cap of 6000 steps is 120 s: a vehicle that never gets there returns 120 and fails the
    // caller's upper limit instead of hanging the test.
    while (car.forwardSpeed() < speed && steps < 6000) {
      Steps(1);
      ++steps;
    }
    return steps * kStep;
  }

  // Metres travelled under full brake until the vehicle stands.
  float StoppingDistance(VehicleController& car) {
    car.SetThrottleInput(0.0f);
    car.SetBrakeInput(1.0f);
    const platform::Vec3 start = vehicle->transform().position();
    // Stops at 0.05 m/s rather than waiting for exactly zero, and after 60 s at the latest.
    for (int i = 0; i < 3000 && car.forwardSpeed() > 0.05f; ++i) Steps(1);
    // A straight line from start to end, which equals the distance driven as long as the vehicle
    // keeps its heading.
    return glm::length(vehicle->transform().position() - start);
  }

  platform::Engine engine;
  GameObject* vehicle = nullptr;
};

TEST_F(Drive, BusReachesNinetyInTwentyToFortySeconds) {
  VehicleController& bus = Spawn("bus");
  // 90 / 3.6 = 25 m/s, since speeds are in metres per second.
  const float seconds = TimeTo(bus, 90.0f / 3.6f);
  std::printf("bus 0-90 km/h: %.1f s, gear %d, %.0f rpm\n", seconds, bus.currentGear(), bus.engineRpm());
  EXPECT_GE(seconds, 20.0f);
  EXPECT_LE(seconds, 40.0f);
  EXPECT_GT(bus.currentGear(), 3);
  EXPECT_GT(bus.engineRpm(), bus.tuning().idleRpm);
  EXPECT_EQ(vehicle->GetComponent<platform::VehicleAudio>()->currentGear(), bus.currentGear());
}

TEST_F(Drive, BusStopsFromNinetyWithinSeventyMetres) {
  VehicleController& bus = Spawn("bus");
  // Called for its effect, not its result: it leaves the bus at 25 m/s with the throttle open,
  // which StoppingDistance then closes.
  TimeTo(bus, 90.0f / 3.6f);
  const float metres = StoppingDistance(bus);
  std::printf("bus 90-0 km/h: %.1f m\n", metres);
  // From 25 m/s, stopping in 70 m takes an average of about 4.5 m/s², and in 20 m about 15.6 m/s².
  // The lower limit catches brakes stronger than tyres could plausibly hold.
  EXPECT_LE(metres, 70.0f);
  EXPECT_GT(metres, 20.0f);
}

TEST_F(Drive, BusDoesNotRollOverAtFullLockAtThirtyKilometresAnHour) {
  VehicleController& bus = Spawn("bus");
  TimeTo(bus, 30.0f / 3.6f);
  bus.SetSteerInput(1.0f);
  // The lowest value over the 10 s turn is kept, so a bus that tips and falls back still fails. An
  // up.y of 0.9 is a lean of about 26 degrees.
  float lowest_up = 1.0f;
  float heading_change = 0.0f;
  for (int i = 0; i < 500; ++i) {
    // Hold about 30 km/h through the turn.
    bus.SetThrottleInput(bus.forwardSpeed() < 30.0f / 3.6f ? 1.0f : 0.0f);
    const platform::Vec3 before = vehicle->transform().forward();
    Steps(1);
    heading_change += platform::math::SignedAngle(before, vehicle->transform().forward(), {0, 1, 0});
    lowest_up = std::min(lowest_up, vehicle->transform().up().y);
  }
  std::printf("bus full lock at 30 km/h: lowest up.y %.3f, steer %.1f deg, turned %.0f deg\n", lowest_up,
              bus.currentSteerAngle(), heading_change);
  EXPECT_GT(lowest_up, 0.9f);
  EXPECT_GT(heading_change, 90.0f);  // it really turned, to the right
  EXPECT_GT(bus.currentSteerAngle(), 0.0f);
  EXPECT_LT(bus.currentSteerAngle(), bus.maxSteerAngle());  // steering narrows with speed
}

TEST_F(Drive, LightCargoVehicleIsQuickerThanTheBus) {
  VehicleController& pickup = Spawn("pickup");
  const float seconds = TimeTo(pickup, 90.0f / 3.6f);
  std::printf("pickup 0-90 km/h: %.1f s\n", seconds);
  EXPECT_LT(seconds, 20.0f);
}

TEST_F(Drive, NegativeThrottleReversesFromRest) {
  VehicleController& bus = Spawn("bus");
  bus.SetThrottleInput(-1.0f);
  Steps(150);
  // Reverse is gear -1, and it must be engaged by the throttle's sign alone, with no separate gear
  // call.
  EXPECT_EQ(bus.currentGear(), -1);
  EXPECT_LT(bus.forwardSpeed(), -0.5f);
}

TEST_F(Drive, InputsAreClampedAndNonFiniteOnesRejectedOnce) {
  VehicleController& bus = Spawn("bus");
  bus.SetThrottleInput(3.0f);
  bus.SetBrakeInput(-2.0f);
  bus.SetHandbrakeInput(7.0f);
  EXPECT_EQ(bus.throttleInput(), 1.0f);
  EXPECT_EQ(bus.brakeInput(), 0.0f);
  EXPECT_EQ(bus.handbrakeInput(), 1.0f);
  // Starts after the clamped calls, so the count covers the non-finite ones alone.
  platform::LogCapture log;
  for (int i = 0; i < 5; ++i) bus.SetSteerInput(std::nanf(""));
  bus.SetThrottleInput(std::numeric_limits<float>::infinity());
  EXPECT_EQ(bus.steerInput(), 0.0f);
  // The infinity is dropped, not clamped: the throttle keeps the 1 it had from the earlier call.
  EXPECT_EQ(bus.throttleInput(), 1.0f);
  // Five NaNs on the steering give one warning and the infinity on the throttle another, so the
  // limit applies per input.
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2u);
}

TEST_F(Drive, CastsIgnoreTheVehiclesOwnColliders) {
  VehicleController& bus = Spawn("bus");
  const platform::Vec3 above = vehicle->transform().position() + platform::Vec3(0, 10, 0);
  const auto ray = bus.Raycast(above, {0, -1, 0}, 20.0f);
  ASSERT_TRUE(ray);
  EXPECT_EQ(ray->collider->name(), "Ground");
  const auto sphere = bus.SphereCast(above, 0.3f, {0, -1, 0}, 20.0f);
  ASSERT_TRUE(sphere);
  EXPECT_EQ(sphere->collider->name(), "Ground");
  // The same ray through the plain physics world hits the vehicle first. This proves the chassis
  // was in the way and that the two casts above really skipped it.
  const auto plain = platform::PhysicsWorld::Of(engine).Raycast(above, {0, -1, 0}, 20.0f);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->collider->name(), "Vehicle");
}

TEST_F(Drive, FinishTriggerSetsTheArrivalFlag) {
  Spawn("pickup");
  GameObject* marker = engine.CreateGameObject("Arrival");
  marker->SetTag("Finish");
  // The box is 2 m deep and centred 8 m ahead, so its near face is 7 m from the vehicle's origin.
  // The check before driving off shows that the flag does not start out set.
  marker->transform().SetPosition(vehicle->transform().position() + platform::Vec3(0, 1, 8));
  auto* box = marker->AddComponent<platform::BoxCollider>();
  box->SetSize({6, 4, 2});
  box->SetIsTrigger(true);
  auto* audio = vehicle->GetComponent<platform::VehicleAudio>();
  Steps(5);
  EXPECT_FALSE(audio->Finish);
  vehicle->GetComponent<VehicleController>()->SetThrottleInput(1.0f);
  Steps(200);
  EXPECT_TRUE(audio->Finish);
}

TEST_F(Drive, ImpactsAreReported) {
  VehicleController& pickup = Spawn("pickup");
  GameObject* wall = engine.CreateGameObject("Wall");
  wall->transform().SetPosition(vehicle->transform().position() + platform::Vec3(0, 1.5f, 25));
  wall->AddComponent<platform::BoxCollider>()->SetSize({10, 3, 1});
  pickup.SetThrottleInput(1.0f);
  Steps(300);
  EXPECT_GE(pickup.impactCount(), 1);
  EXPECT_GT(pickup.lastImpactSpeed(), 0.05f);
  // The throttle is still held after the hit, so this also fails if the pickup is pushed through
  // the wall.
  EXPECT_LT(vehicle->transform().position().z, wall->transform().position().z);
}

TEST_F(Drive, LosingAWheelOrTheWholeVehicleMidDriveIsSafe) {
  VehicleController& bus = Spawn("bus");
  bus.SetThrottleInput(1.0f);
  Steps(50);
  engine.Destroy(&bus.wheels().front()->gameObject());
  Steps(50);
  EXPECT_EQ(bus.wheels().size(), 3u);
  // The controller and the rigid body each keep a wheel list, and both must drop the destroyed
  // wheel.
  EXPECT_EQ(bus.body()->wheels().size(), 3u);
  // The controller goes with its object, so bus must not be used from here on.
  engine.Destroy(vehicle);
  Steps(5);
  EXPECT_EQ(platform::PhysicsWorld::Of(engine).bodyCount(), 0u);
}

TEST(VehiclePresets, UnknownOrUnsafeClassFallsBackToDefaultsWithOneError) {
  platform::Engine engine;
  platform::LogCapture log;
  GameObject* car = engine.CreateGameObject("Car");
  auto* controller = car->AddComponent<VehicleController>("../../etc/passwd");
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
  EXPECT_EQ(controller->wheels().size(), 4u);
  auto* other = engine.CreateGameObject("Other")->AddComponent<VehicleController>("no_such_class");
  // The capture is still the same one, so 2 means one more error for the second name.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 2u);
  EXPECT_EQ(other->tuning().vehicleClass, "default");
}

TEST(VehiclePresets, EveryClassLoads) {
  for (const char* name : {"bus", "coach", "truck", "pickup"}) {
    const auto tuning = platform::LoadVehicleTuning(name);
    ASSERT_TRUE(tuning) << name;
    EXPECT_EQ(tuning->vehicleClass, name);
  }
  EXPECT_FALSE(platform::ParseVehicleTuning(R"({"mass": -3})", "bad"));
  EXPECT_FALSE(platform::ParseVehicleTuning("not json", "bad"));
  // 1500 rpm is halfway between the two points, so the torque is 100 + 0.5 × (200 - 100) = 150.
  EXPECT_NEAR(platform::ParseVehicleTuning(R"({"engine": {"torqueCurve": [[1000, 100], [2000, 200]]}})", "t")
                  ->TorqueAt(1500.0f),
              150.0f, 1e-3f);
}

// Clips that say which sound played; their content does not matter to the null output.
std::shared_ptr<const platform::AudioClip> Tone(const char* name) {
  // 4410 samples at 44100 Hz in one channel make a clip of 0.1 s.
  const std::vector<float> samples(4410, 0.1f);
  return platform::AudioClip::FromFloats(name, 44100, 1, samples);
}

std::size_t OneShots(const platform::NullAudioBackend& backend, const std::string& clip) {
  std::size_t n = 0;
  // The comparison adds 1 or 0 for each record; matching on the kind keeps looping sounds out of
  // the count.
  for (const auto& r : backend.records()) n += r.kind == platform::AudioRecord::Kind::kOneShot && r.clip == clip;
  return n;
}

TEST_F(Drive, EngineSoundRisesWithTheEngineAndEffectsPlayWhenTheyHappen) {
  auto& backend = static_cast<platform::NullAudioBackend&>(
      platform::Audio::Use(std::make_unique<platform::NullAudioBackend>()));
  platform::AudioSystem audio_system(engine);
  engine.AddSystem(&audio_system);
  VehicleController& bus = Spawn("bus");
  auto* audio = vehicle->GetComponent<platform::VehicleAudio>();
  platform::EngineSoundTuning tuning;
  // The sound gets the vehicle's own rev range, so that its idle pitch belongs to the speed at
  // which this engine idles.
  tuning.idleRpm = bus.tuning().idleRpm;
  tuning.maxRpm = bus.tuning().maxRpm;
  auto sound = std::make_unique<platform::VehicleEngineSound>(
      *vehicle, platform::VehicleSoundClips{Tone("engine"), Tone("start"), Tone("impact"), Tone("skid"), Tone("horn"),
                                            Tone("special"), Tone("brake"), Tone("braking")},
      tuning);
  // Fetched before the move below, which leaves sound empty.
  platform::AudioSource* engine_loop = sound->engineSource();
  audio->SetSoundSide(std::move(sound));

  Steps(10);
  ASSERT_TRUE(engine_loop->isPlaying());
  EXPECT_TRUE(engine_loop->loop);
  const float idle_pitch = engine_loop->pitch;
  EXPECT_NEAR(idle_pitch, tuning.idlePitch, 0.1f);
  EXPECT_EQ(OneShots(backend, "start"), 1u);

  bus.SetThrottleInput(1.0f);
  Steps(150);
  EXPECT_GT(engine_loop->pitch, idle_pitch + 0.2f) << "rpm " << bus.engineRpm();
  EXPECT_FLOAT_EQ(engine_loop->volume, tuning.fullThrottleVolume);
  EXPECT_EQ(OneShots(backend, "start"), 1u) << "the engine starts once";

  audio->DoHorn();
  audio->ReportImpact(0.4f);  // a touch: silent
  audio->ReportImpact(8.0f);
  // Skidding is a loop, not a one-shot, so it is checked through its source. Index 0 relies on
  // that source being the first one on the vehicle.
  audio->soundSide().Skid(0.9f);
  EXPECT_EQ(OneShots(backend, "horn"), 1u);
  EXPECT_EQ(OneShots(backend, "impact"), 1u);
  EXPECT_TRUE(vehicle->GetComponents<platform::AudioSource>()[0]->isPlaying()) << "the skid loop";
  // The audio system is local to this test while the engine belongs to the fixture and outlives
  // it, so the engine must let go of it here.
  engine.RemoveSystem(&audio_system);
}

}  // namespace
}  // namespace kits_test
