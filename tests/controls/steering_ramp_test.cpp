// The keys' steering ramp: how far a key held so long turns, and the tuning file it reads.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "controls/steering_ramp.hpp"
#include "platform/files/assets_folder.hpp"

namespace {

using game::SteeringRamp;

// One frame at 60 a second, the same step for every hold, so the expected values below depend on
// held seconds alone.
constexpr float kFrame = 1.0f / 60.0f;

// Holds `asked` for `seconds` in frames of 1/60 s at `speed`; returns the steering then.
float Hold(SteeringRamp& ramp, float asked, float seconds, float speed = 0.0f) {
  // Starts from the ramp's present value, so a hold too short for one frame returns the steering
  // unchanged.
  float steering = ramp.value();
  // Rounds because the division may land just under a whole number: 0.8 s has to give 48 frames,
  // and truncating 47.999 would lose one.
  for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) steering = ramp.Step(asked, kFrame, speed);
  return steering;
}

TEST(SteeringRamp, TheCurveOfAHeldKey) {
  const SteeringRamp::Tuning tuning;  // 0.8 s to full lock, 0.4 s back, twice as slow at 16 m/s, squared
  struct Case {
    float seconds;
    float speed;
    float steering;
  };
  // At rest 0.1 s is an eighth of the 0.8 s ramp, squared 1/64. At -31 m/s the ramp takes three
  // times as long, 2.4 s, so 0.8 s is a third of it, squared 1/9; the sign of the speed does not
  // matter. At 0.5 m/s nothing is slowed yet.
  for (const Case& c : {Case{0.1f, 0.0f, 1.0f / 64.0f}, Case{0.4f, 0.0f, 0.25f}, Case{0.8f, 0.0f, 1.0f},
                        Case{2.0f, 0.0f, 1.0f}, Case{0.8f, 0.5f, 1.0f}, Case{0.8f, 16.0f, 0.25f},
                        Case{1.6f, 16.0f, 1.0f}, Case{0.8f, -31.0f, 1.0f / 9.0f}}) {
    // Each case needs its own ramp, because a ramp carries its progress from one hold to the next.
    SteeringRamp ramp(tuning);
    EXPECT_NEAR(Hold(ramp, 1.0f, c.seconds, c.speed), c.steering, 1e-4f) << c.seconds << " s at " << c.speed << " m/s";
    SteeringRamp left(tuning);
    EXPECT_NEAR(Hold(left, -1.0f, c.seconds, c.speed), -c.steering, 1e-4f) << "to the left the same";
  }
}

TEST(SteeringRamp, LetGoItReturnsToTheCentreInFourTenthsOfASecond) {
  SteeringRamp ramp;
  Hold(ramp, 1.0f, 1.0f);
  // Half of the 0.4 s return leaves half of the travel, and 0.5 squared is 0.25.
  EXPECT_NEAR(Hold(ramp, 0.0f, 0.2f), 0.25f, 1e-4f);
  EXPECT_EQ(Hold(ramp, 0.0f, 0.2f), 0.0f);
  Hold(ramp, -1.0f, 0.1f);
  // 0.1 s covers an eighth of the travel, and an eighth of the 0.4 s return is 0.05 s, or three
  // frames.
  EXPECT_EQ(Hold(ramp, 0.0f, 0.05f), 0.0f) << "a tap is gone in 0.05 s";
  Hold(ramp, -1.0f, 1.0f);
  EXPECT_NEAR(Hold(ramp, 1.0f, 0.4f), 0.0f, 1e-6f) << "the other way: first back to the centre";
  EXPECT_EQ(Hold(ramp, 1.0f, 0.8f), 1.0f) << "then the ramp to full lock";
}

TEST(SteeringRamp, AStickPartWayAsksForThatMuchSteering) {
  SteeringRamp ramp;
  // The asked amount is the final steering, not a point on the curve: squaring 0.5 would end at
  // 0.25.
  EXPECT_NEAR(Hold(ramp, 0.5f, 2.0f), 0.5f, 1e-5f);
  EXPECT_NEAR(Hold(ramp, 0.2f, 2.0f), 0.2f, 1e-5f) << "back part way";
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(Hold(ramp, bad, 1.0f), 0.0f) << "a reading that is no number steers straight";
    EXPECT_EQ(ramp.Step(1.0f, bad, bad), 0.0f) << "and no time passes";
  }
}

class SteeringTuning : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = std::filesystem::temp_directory_path() / ("steering-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
  }
  void TearDown() override { std::filesystem::remove(file_); }
  SteeringRamp::Tuning Read(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(file_) << text;
    return SteeringRamp::Load(file_);
  }
  std::filesystem::path file_;
};

TEST_F(SteeringTuning, TheAssetsFileHoldsTheRatesAndBadValuesKeepTheirDefaults) {
  const SteeringRamp::Tuning assets = SteeringRamp::Load(platform::AssetsFolder() / "input" / "steering.json");
  EXPECT_EQ(assets.rampSeconds, 0.8f);
  EXPECT_EQ(assets.returnSeconds, 0.4f);
  EXPECT_EQ(assets.slowerAtSpeed, 15.0f);
  EXPECT_EQ(assets.curve, 2.0f);

  // Each value is judged by itself: 1.5 is taken although the three beside it are refused.
  const SteeringRamp::Tuning read = Read(R"({"rampSeconds": 1.5, "returnSeconds": 0, "slowerAtSpeed": "fast", "curve": 9})");
  EXPECT_EQ(read.rampSeconds, 1.5f);
  EXPECT_EQ(read.returnSeconds, 0.4f) << "no time at all to return is refused";
  EXPECT_EQ(read.slowerAtSpeed, 15.0f);
  EXPECT_EQ(read.curve, 2.0f);
  EXPECT_EQ(Read("not json").rampSeconds, 0.8f);
  std::filesystem::remove(file_);
  EXPECT_EQ(SteeringRamp::Load(file_).returnSeconds, 0.4f) << "a missing file steers with the defaults";
}

}  // namespace
