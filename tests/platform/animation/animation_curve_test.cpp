/*
 * Keyframed curves are evaluated at their keys, between them and past their ends, and then read
 * from JSON. The evaluation tests share one three-key curve and vary only its wrap mode, so a
 * wrong result points at the wrapping or at the interpolation.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/animation_curve.hpp"
#include "platform/log/log.hpp"

namespace {

using platform::AnimationCurve;
using platform::CurveWrap;
using platform::Keyframe;

// Rises from 0 at t = 0 to 1 at t = 1 with flat ends, then falls to 0.5 at t = 3 in a straight line.
AnimationCurve Hill(CurveWrap wrap) { return AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, -0.25f}, {3, 0.5f, -0.25f, 0}}, wrap); }

TEST(AnimationCurve, GivesEachKeysValueAtItsTime) {
  const AnimationCurve curve = Hill(CurveWrap::Clamp);
  for (const Keyframe& key : curve.keys()) EXPECT_FLOAT_EQ(curve.Evaluate(key.time), key.value) << "t " << key.time;
}

TEST(AnimationCurve, FollowsTheTangentsBetweenKeys) {
  const AnimationCurve curve = Hill(CurveWrap::Clamp);
  // Flat tangents on both sides: the Hermite piece passes the middle at the mean, easing in and out.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
  // With flat ends the piece is 3u² - 2u³, which gives about 0.156 at a quarter and 0.844 at three
  // quarters.
  EXPECT_LT(curve.Evaluate(0.25f), 0.25f);
  EXPECT_GT(curve.Evaluate(0.75f), 0.75f);
  // Tangents matching the chord's slope give the straight line.
  EXPECT_NEAR(curve.Evaluate(2.0f), 0.75f, 1e-6f);
  // The line runs from value 2 at time 0 to value 6 at time 4, a slope of 1, so time 1 gives 3.
  EXPECT_NEAR(AnimationCurve::Linear(0, 2, 4, 6).Evaluate(1.0f), 3.0f, 1e-6f);
}

TEST(AnimationCurve, PastTheEndsClampsLoopsOrPingPongs) {
  struct Case {
    CurveWrap wrap;
    float time;
    float expected;
  } cases[] = {
      {CurveWrap::Clamp, -2.0f, 0.0f},  {CurveWrap::Clamp, 10.0f, 0.5f},    {CurveWrap::Loop, 4.0f, 1.0f},
      {CurveWrap::Loop, -2.0f, 1.0f},   {CurveWrap::PingPong, 5.0f, 1.0f}, {CurveWrap::PingPong, 6.0f, 0.0f},
      {CurveWrap::PingPong, -1.0f, 1.0f},
  };
  // The keys span 3 seconds. Loop takes 4 to 4 - 3 = 1 and -2 to -2 + 3 = 1. PingPong runs back
  // after 3, so 5 lands on 6 - 5 = 1, 6 on 0, and -1 is mirrored to 1.
  for (const Case& c : cases) {
    EXPECT_NEAR(Hill(c.wrap).Evaluate(c.time), c.expected, 1e-5f) << "wrap " << static_cast<int>(c.wrap) << " t " << c.time;
  }
}

TEST(AnimationCurve, EmptyAndOneKeyCurvesAreFlat) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
  // The steep tangents of a single key have no effect on either side of it.
  EXPECT_EQ(AnimationCurve({{0.5f, 0.7f, 3.0f, 3.0f}}).Evaluate(-4.0f), 0.7f);
  EXPECT_EQ(AnimationCurve({{0.5f, 0.7f, 3.0f, 3.0f}}).Evaluate(9.0f), 0.7f);
}

TEST(AnimationCurve, ReadsKeysAsObjectsOrArraysInAnyOrder) {
  const auto curve = AnimationCurve::FromJson(
      nlohmann::json::parse(R"({"wrap": "loop", "keys": [{"time": 1, "value": 4, "in": 1, "out": 1}, [0, 2]]})"), "test");
  ASSERT_TRUE(curve);
  EXPECT_EQ(curve->wrap(), CurveWrap::Loop);
  ASSERT_EQ(curve->keys().size(), 2u);
  // The key at time 0 was written second, so the keys are sorted by time on reading.
  EXPECT_EQ(curve->keys()[0].time, 0.0f);
  EXPECT_EQ(curve->keys()[1].inTangent, 1.0f);
}

TEST(AnimationCurve, RefusesCurvesThatDoNotReadWithAWarning) {
  // In turn: no keys, an empty list, a key without a time, a value that is no number, an unknown
  // wrap name, and a top level that is no object.
  for (const char* text : {R"({})", R"({"keys": []})", R"({"keys": [{"value": 1}]})", R"({"keys": [[0, "one"]]})",
                           R"({"wrap": "bounce", "keys": [[0, 1]]})", R"([1, 2])"}) {
    platform::LogCapture log;
    EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(text), "\"sky\"")) << text;
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u) << text;
    EXPECT_TRUE(log.Contains("\"sky\"")) << text;
  }
}

}  // namespace
