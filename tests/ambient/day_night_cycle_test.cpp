/*
 * Drives the game's day clock and what hangs on it: sky, clouds, ambient light, the sun and street
 * lamps. The clock moves one minute each five seconds of game time, and thirty of its minutes make
 * an hour, so its minute field is not that of a watch. Tests set hour and minute on the component
 * directly or go through the static setTime and addTime, then step the engine so that the scene
 * follows. The fixture's curves are straight lines, which lets an expected value be worked out
 * from the fraction of the day.
 */
#include <gtest/gtest.h>

#include "ambient/clock_time.hpp"
#include "ambient/cloud_script.hpp"
#include "ambient/day_night_cycle.hpp"
#include "ambient/lampu_jalan.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_world.hpp"
#include "support/headless_engine.hpp"

namespace {

using game::DayNightCycle;
using platform::AnimationCurve;
using platform::GameObject;
using platform::LogLevel;
using platform::Vec3;

constexpr float kStep = 5.0f;  // seconds per clock step
constexpr const char* kWrongTime = "Wrong time input. hours must be between 0 and 24, minutes must be be between 0 and 60.";

class DayNight : public testing_support::HeadlessEngine {
 protected:
  // A sun pivot with its light as first child, a sky, and a cloud layer; the curves are straight
  // lines over the day so that a value says which day fraction was used.
  DayNightCycle* MakeCycle(int hour, int minute) {
    auto& settings = platform::RenderWorld::Of(engine).settings;
    settings.skybox = std::make_shared<platform::Material>("Sky", std::string(platform::shaders::kSkybox));
    GameObject* pivot = engine.CreateGameObject("Sun");
    GameObject* light = engine.CreateGameObject("Sun Light", &pivot->transform());
    // Turned to point straight down, the light shows the pivot's roll in its forward vector: y is
    // -1 at noon and 0 at the horizon.
    light->transform().SetLocalRotation(platform::math::Euler(90.0f, 0.0f, 0.0f));
    sun = light->AddComponent<platform::Light>();
    cloud = engine.CreateGameObject("Cloud");
    cloud->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(std::make_shared<platform::Material>("Clouds"));
    // Added after the light has been parented, since the sun is the pivot's first child.
    auto* cycle = pivot->AddComponent<DayNightCycle>();
    cycle->hour = hour;
    cycle->minute = minute;
    // A line from (0, 0) to (1, 1) returns its input, so the curve's result is the day fraction
    // itself.
    cycle->skyExposure = AnimationCurve::Linear(0, 0, 1, 1);
    cycle->shadowsExposure = AnimationCurve::Linear(0, 0, 1, 1);
    cycle->sunExposure = AnimationCurve::Linear(0, 0, 1, 1);
    cycle->Cloud = cloud;
    return cycle;
  }

  // Runs game time on in frames of 1/60 s.
  void Run(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // Both are null until MakeCycle has run.
  platform::Light* sun = nullptr;
  GameObject* cloud = nullptr;
};

TEST_F(DayNight, StepsOnceEveryFiveSecondsSoAnHourTakesAHundredAndFiftySeconds) {
  DayNightCycle* cycle = MakeCycle(10, 1);
  Step();
  // 4.5 seconds hold no step; the next second crosses the five second mark once.
  Run(kStep - 0.5f);
  EXPECT_EQ(cycle->minute, 1) << "no step before its time";
  Run(1.0f);
  EXPECT_EQ(cycle->minute, 2);
  // Thirty steps of five seconds make 150 seconds and one full clock hour, from 10:02 to 11:02.
  Run(30 * kStep);
  EXPECT_EQ(cycle->hour, 11);
  EXPECT_EQ(cycle->minute, 2);
}

TEST_F(DayNight, WrapsAtMidnightToOneStepPast) {
  // Minute 30 already completes the hour, so the next step starts the new day at minute 1 and not
  // at 0.
  DayNightCycle* cycle = MakeCycle(23, 30);
  Step();
  Run(kStep + 0.5f);
  EXPECT_EQ(cycle->hour, 0);
  EXPECT_EQ(cycle->minute, 1);
}

TEST_F(DayNight, ADriveBegunLateInTheRunDoesNotRaceThroughMissedSteps) {
  // Ten minutes of running time pass before the drive's clock is made (the menu, a first drive).
  for (int i = 0; i < 2000; ++i) engine.Frame(0.3f);
  // 2000 frames of 0.3 s come to about 600 seconds. A clock that counted from the engine's start
  // would now owe some 120 steps.
  ASSERT_GT(engine.time().time, 590.0);
  DayNightCycle* cycle = MakeCycle(20, 1);
  Step(120);
  EXPECT_EQ(cycle->hour, 20);
  EXPECT_EQ(cycle->minute, 1) << "two seconds in, no step is due yet";
  Run(kStep);
  EXPECT_EQ(cycle->minute, 2);
}

// In the expected values whole hours of 60 minutes come off first, and a rest past 30 makes one
// more hour. 10:05 plus 90 gives 95 minutes, one hour and 35, so 12:05; 24:45 becomes 25:15 and
// wraps to 1:15.
TEST_F(DayNight, SetTimeAndAddTimeRollMinutesIntoHours) {
  struct Case {
    int hour, minute;
    bool add;  // addTime(a) or setTime(a, b)
    int a, b;
    int wantHour, wantMinute;
  } cases[] = {
      {3, 3, false, 24, 45, 1, 15}, {10, 5, true, 90, 0, 12, 5}, {22, 20, true, 180, 0, 1, 20}, {5, 5, false, 24, 0, 0, 0},
  };
  DayNightCycle* cycle = MakeCycle(0, 0);
  for (const Case& c : cases) {
    // The fields are set directly so that each row starts from its own time, while the calls below
    // are static and find the cycle themselves.
    cycle->hour = c.hour;
    cycle->minute = c.minute;
    if (c.add) DayNightCycle::addTime(c.a);
    else DayNightCycle::setTime(c.a, c.b);
    EXPECT_EQ(DayNightCycle::getHour(), c.wantHour) << c.hour << ":" << c.minute << (c.add ? " add " : " set ") << c.a;
    EXPECT_EQ(DayNightCycle::getMinute(), c.wantMinute) << c.hour << ":" << c.minute << (c.add ? " add " : " set ") << c.a;
  }
}

TEST_F(DayNight, RefusesTimesOutOfRangeWithAWarningAndNoChange) {
  DayNightCycle* cycle = MakeCycle(7, 7);
  platform::LogCapture log;
  DayNightCycle::setTime(-1, 10);
  // One bad value refuses the whole call: the hour 3 is in range, yet it is not taken over either.
  DayNightCycle::setTime(3, 61);
  DayNightCycle::addTime(-5);
  EXPECT_EQ(log.Count(LogLevel::Warning, kWrongTime), 2u);
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "Cannot add a negative amout of minutes. If you want to set an earlier time use setTime()"),
            1u);
  EXPECT_EQ(cycle->hour, 7);
  EXPECT_EQ(cycle->minute, 7);
}

TEST_F(DayNight, EachStepSetsSkyCloudsAmbientAndSunFromTheCurves) {
  DayNightCycle* cycle = MakeCycle(12, 0);
  cycle->maxSkyExposure = 2.0f;
  Step();
  const auto& settings = platform::RenderWorld::Of(engine).settings;
  // Noon is 12 / 24 = 0.5 on the straight curve, and maxSkyExposure doubles it.
  EXPECT_FLOAT_EQ(settings.skybox->GetFloat("_Exposure"), 1.0f) << "noon: half the day, times 2";
  EXPECT_FLOAT_EQ(cloud->GetComponent<platform::MeshRenderer>()->sharedMaterial()->GetFloat("_Density"), 2.0f);
  EXPECT_FLOAT_EQ(sun->intensity, 0.5f);
  // Ambient light is mixed between the night and the day colour by the same half, so noon lies
  // midway between them.
  const platform::Color halfway = (cycle->dayAmbientLight + cycle->nightAmbientLight) * 0.5f;
  EXPECT_NEAR(settings.ambientLight.r, halfway.r, 1e-5f);
  EXPECT_NEAR(settings.ambientLight.b, halfway.b, 1e-5f);
}

TEST_F(DayNight, TheSunNeverGoesQuiteDark) {
  DayNightCycle* cycle = MakeCycle(0, 0);
  // A single key of value zero makes the curve zero for the whole day, so the 0.01 below can only
  // come from a lower limit.
  cycle->sunExposure = AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}});
  Step();
  EXPECT_FLOAT_EQ(sun->intensity, 0.01f);
}

TEST_F(DayNight, TheSunRollsFifteenDegreesAnHourAndEasesThere) {
  DayNightCycle* cycle = MakeCycle(6, 0);
  Step();
  // The angle is 180 - 15 * hour, so 6:00 gives 180 - 90 = 90.
  EXPECT_FLOAT_EQ(cycle->timeToRot, 90.0f);
  // At 6:00 the sun light, pointing down the pivot's -y at noon, lies flat along the horizon.
  EXPECT_NEAR(cycle->transform().GetChild(0)->forward().y, 0.0f, 1e-3f);
  DayNightCycle::setTime(12, 0);
  Run(kStep + 0.5f);
  // 5.5 seconds contain one step, so the clock stands at 12:01, and that minute takes off another
  // quarter degree.
  EXPECT_FLOAT_EQ(cycle->timeToRot, 180.0f - 15.0f * 12.0f - 0.25f);
  // The pivot eases towards its angle, so it needs this extra second to arrive. The quarter degree
  // past noon changes y by only about 0.00001, well inside the tolerance.
  Run(1.0f);
  EXPECT_NEAR(cycle->transform().GetChild(0)->forward().y, -1.0f, 1e-3f) << "noon: straight down";
}

TEST(ClockTime, ReadsHoursAndMinutesOfADay) {
  EXPECT_EQ(game::ParseClockTime("06:00"), (std::pair{6, 0}));
  EXPECT_EQ(game::ParseClockTime("23:59"), (std::pair{23, 59}));
  EXPECT_EQ(game::ParseClockTime("7:5"), (std::pair{7, 5}));
  // Each part needs one or two digits, there is exactly one colon, and the range stops at 23:59,
  // so 24:00 is refused although setTime accepts an hour of 24.
  for (const char* wrong : {"", "24:00", "12:60", "12", "12:", ":30", "-1:00", "1:2:3", "aa:bb", "123:00"}) {
    EXPECT_FALSE(game::ParseClockTime(wrong)) << wrong;
  }
}

TEST_F(DayNight, AClockTimeOfDaySetsTheClockInTwoMinuteSteps) {
  DayNightCycle* cycle = MakeCycle(16, 1);
  game::SetClockTime(18, 30);
  EXPECT_EQ(cycle->hour, 18);
  // Half past on a watch is step 15 of the clock's 30. The percentage below counts that step as
  // half an hour, which gives 18.5 of 24.
  EXPECT_EQ(cycle->minute, 15);
  EXPECT_NEAR(cycle->getTimePercentage(), 18.5f / 24.0f, 1e-6f);
}

TEST_F(DayNight, CloudsFindThePlayersVehicleMadeAfterThem) {
  GameObject* layer = engine.CreateGameObject("Clouds");
  layer->AddComponent<game::CloudScript>();
  // This step runs with no player present, so a layer that searched only once at its start would
  // not find the bus made afterwards.
  Step();
  GameObject* bus = engine.CreateGameObject("Bus");
  bus->SetTag("Player");
  bus->transform().SetPosition(Vec3(1000.0f, 101.0f, 1002.0f));
  Step();
  EXPECT_EQ(layer->transform().position(), bus->transform().position());
  bus->transform().SetPosition(Vec3(1200.0f, 99.0f, 990.0f));
  Step();
  EXPECT_EQ(layer->transform().position(), Vec3(1200.0f, 99.0f, 990.0f));
}

TEST_F(DayNight, StreetLampsLightFromDuskToDawn) {
  DayNightCycle* cycle = MakeCycle(12, 0);
  GameObject* city = engine.CreateGameObject("LampuJalan");
  auto* lamps = city->AddComponent<game::LampuJalan>();
  // These are day fractions: 0.75 is 18:00 and 0.25 is 6:00, so the lit span runs across midnight.
  // The start counts as lit and the end does not. 5:20 is (5 + 20/30) / 24, about 0.236, still
  // lit; 5:30 is exactly 0.25, already dark.
  lamps->onAt = 0.75f;
  lamps->offAt = 0.25f;
  auto* light = engine.CreateGameObject("Cahaya", &city->transform())->AddComponent<platform::Light>();
  light->type = platform::LightType::Point;
  lamps->lights.push_back(light);
  lamps->heads = city->AddComponent<platform::MeshRenderer>();
  lamps->lampOn = std::make_shared<platform::Material>("On");
  lamps->lampOff = std::make_shared<platform::Material>("Off");
  struct Case {
    int hour, minute;
    bool lit;
  } cases[] = {// the clock's 30 steps make an hour: 5:20 is 5:40 on a watch, 5:30 six o'clock
                {12, 0, false}, {17, 29, false}, {18, 0, true}, {23, 0, true}, {2, 0, true}, {5, 20, true}, {5, 30, false}, {6, 0, false}};
  for (const Case& c : cases) {
    cycle->hour = c.hour;
    cycle->minute = c.minute;
    Step();
    EXPECT_EQ(lamps->lit(), c.lit) << c.hour << ":" << c.minute;
    EXPECT_EQ(light->enabled(), c.lit) << c.hour << ":" << c.minute;
    EXPECT_EQ(lamps->heads->sharedMaterial()->name(), c.lit ? "On" : "Off") << c.hour << ":" << c.minute;
  }
}

}  // namespace
