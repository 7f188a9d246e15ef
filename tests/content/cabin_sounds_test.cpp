#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/cabin_sounds.hpp"
#include "content/sound_synth.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"

namespace {

using content::CabinSamples;

float Peak(const std::vector<float>& s) {
  float peak = 0.0f;
  for (const float x : s) peak = std::max(peak, std::abs(x));
  return peak;
}

float Rms(const std::vector<float>& s) {
  double energy = 0.0;
  for (const float x : s) energy += static_cast<double>(x) * x;
  return static_cast<float>(std::sqrt(energy / static_cast<double>(s.size())));
}

// The share of the energy above about 1 kHz (two one-pole high-pass stages).
float HighShare(const std::vector<float>& s) {
  content::synth::HighPass a(1000.0f, content::kCabinSoundRate);
  content::synth::HighPass b(1000.0f, content::kCabinSoundRate);
  double high = 0.0;
  double all = 0.0;
  for (const float x : s) {
    const float h = b.Process(a.Process(x));
    high += static_cast<double>(h) * h;
    all += static_cast<double>(x) * x;
  }
  return static_cast<float>(high / all);
}

// The jump between neighbouring samples that 99 in 100 steps inside the clip stay under.
float TypicalLargeStep(const std::vector<float>& s) {
  std::vector<float> steps;
  for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  std::sort(steps.begin(), steps.end());
  return steps[steps.size() * 99 / 100];
}

TEST(CabinSounds, EveryClipIsHeardClearlyWithoutClippingOrClickingAtItsEdges) {
  for (const std::string_view name : content::CabinClipNames()) {
    SCOPED_TRACE(std::string(name));
    const std::vector<float> s = CabinSamples(name);
    ASSERT_GT(s.size(), static_cast<std::size_t>(content::kCabinSoundRate / 50));
    EXPECT_LE(Peak(s), 0.95f) << "headroom left";
    EXPECT_GE(Rms(s), 0.03f) << "not near silence";
    if (content::CabinClipLoops(name)) {
      // Played round, the last sample runs on into the first like any other neighbour.
      EXPECT_LE(std::abs(s.front() - s.back()), TypicalLargeStep(s));
    } else {
      EXPECT_LT(std::abs(s.front()), 0.01f);
      EXPECT_LT(std::abs(s.back()), 0.01f);
    }
  }
}

TEST(CabinSounds, EachClipHasTheColourOfWhatItIs) {
  // Air rushing out is nearly all highs; the engine through the cabin walls is nearly all lows,
  // and heard from outside it has the clatter the walls take away; horns sit in between.
  EXPECT_GT(HighShare(CabinSamples(content::kBrakeHissClip)), 0.5f);
  EXPECT_LT(HighShare(CabinSamples(content::kEngineInteriorClip)), 0.01f);
  EXPECT_GT(HighShare(CabinSamples(content::kEngineExteriorClip)), 0.05f);
  for (const std::string_view horn : {content::kHornClip, content::kSpecialHornClip}) {
    const float share = HighShare(CabinSamples(horn));
    EXPECT_GT(share, 0.05f) << horn;
    EXPECT_LT(share, 0.6f) << horn;
  }
  // The two engine recordings can take over from each other at the same playback time.
  EXPECT_EQ(CabinSamples(content::kEngineInteriorClip).size(), CabinSamples(content::kEngineExteriorClip).size());
}

TEST(CabinSounds, ClipsAreMadeOnceByNameTheSameEveryTimeAndAnUnknownNameIsSilent) {
  platform::Engine engine;
  platform::LogCapture log;
  const auto horn = content::CabinClip(engine, content::kHornClip);
  ASSERT_TRUE(horn);
  EXPECT_EQ(horn->name, "horn");
  EXPECT_EQ(horn->sampleRate, content::kCabinSoundRate);
  EXPECT_EQ(content::CabinClip(engine, "horn"), horn);
  EXPECT_EQ(CabinSamples(content::kWiperClip), CabinSamples(content::kWiperClip));
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0u);

  EXPECT_FALSE(content::CabinClip(engine, "Horn"));
  EXPECT_TRUE(CabinSamples("Horn").empty());
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
}

}  // namespace
