/*
 * Plays audio sources through OpenAL into memory and measures the samples that come back. Playback
 * advances by the amount of audio rendered, not by the clock, so each test alternates between
 * changing the source and calling Render. Pitch is judged by counting zero crossings and loudness
 * by root mean square. Engine frames do not run between renders, so field changes have to be
 * pushed by Play or Apply.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/openal_audio_backend.hpp"
#include "platform/audio/audio_test_support.hpp"
#include "support/headless_engine.hpp"

namespace {

// The real OpenAL mix, rendered into memory.
class OpenAlLoopback : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    auto loopback = platform::OpenAlAudioBackend::OpenLoopback(44100);
    ASSERT_NE(loopback, nullptr);
    // The raw pointer is taken before the move hands ownership to Audio.
    al = loopback.get();
    platform::Audio::Use(std::move(loopback));
    source = engine.CreateGameObject("Speaker")->AddComponent<platform::AudioSource>();
  }
  void TearDown() override {
    // source is still null if SetUp stopped at its assertion, since TearDown runs even then.
    if (source) engine.Destroy(&source->gameObject());
    // The frame finishes the destruction while the backend still exists; closing comes after.
    Step();
    platform::Audio::Close();
  }
  // Left channel of `seconds` of mix.
  std::vector<float> Render(float seconds) {
    const auto stereo = al->Render(static_cast<int>(seconds * 44100));
    std::vector<float> left;
    // Samples are interleaved left, right, so every second one is the left channel.
    for (std::size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
    return left;
  }
  static int Crossings(const std::vector<float>& s) {
    int n = 0;
    // Zero counts as positive, so a wave that touches zero and goes on below it is counted once.
    for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return n;
  }
  static float Rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
  }

  platform::OpenAlAudioBackend* al = nullptr;
  platform::AudioSource* source = nullptr;
};

TEST_F(OpenAlLoopback, PitchScalesTheFrequency) {
  source->clip = audio_testing::Tone("Mesin", 440, 2.0f);
  for (float pitch : {1.0f, 2.0f, 0.5f}) {
    source->pitch = pitch;
    source->Play();
    Render(0.05f);  // let the start settle
    const int crossings = Crossings(Render(0.5f));
    // At pitch 2 the tone is 880 Hz, which gives 880 crossings in half a second, with 44 allowed
    // either way.
    EXPECT_NEAR(crossings, 440 * pitch, 440 * pitch * 0.05f) << "pitch " << pitch;  // two crossings per cycle, half a second
  }
}

TEST_F(OpenAlLoopback, VolumeScalesTheLevel) {
  source->clip = audio_testing::Tone("Mesin", 300, 2.0f);
  source->Play();
  const float full = Rms(Render(0.3f));
  source->volume = 0.25f;
  // Hands the new volume to the voice at once, as no engine frame runs here to do it.
  source->Apply();
  Render(0.05f);
  const float quarter = Rms(Render(0.3f));
  // Rules out silence, which would make the ratio below meaningless.
  EXPECT_GT(full, 0.05f);
  EXPECT_NEAR(quarter / full, 0.25f, 0.02f);
}

TEST_F(OpenAlLoopback, LoopKeepsPlayingAndAPlainClipFallsSilent) {
  source->clip = audio_testing::Tone("Klik", 500, 0.1f);
  source->loop = true;
  source->Play();
  Render(0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_GT(Rms(Render(0.1f)), 0.05f);

  source->loop = false;
  source->Play();
  Render(0.2f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_LT(Rms(Render(0.1f)), 1e-4f);
}

TEST_F(OpenAlLoopback, OneShotsPlayBesideTheClipAndAreFreedWhenDone) {
  source->clip = audio_testing::Tone("Mesin", 200, 2.0f);
  source->loop = true;
  source->Play();
  const float alone = Rms(Render(0.1f));
  source->PlayOneShot(audio_testing::Tone("Klakson", 1000, 0.2f));
  const auto mixed = Render(0.1f);
  EXPECT_GT(Rms(mixed), alone * 1.2f);
  // The 200 Hz tone alone crosses zero about 40 times in 0.1 s, a 1 kHz tone about 200 times.
  EXPECT_GT(Crossings(mixed), 150) << "the 1 kHz one-shot is in the mix";
  EXPECT_EQ(al->activeOneShots(), 1u);
  Render(0.2f);
  // By now 0.3 s have been rendered, past the one-shot's 0.2 s. The zero delta shows that its end
  // is taken from the mix and not from frame time.
  al->Update(0.0f);
  EXPECT_EQ(al->activeOneShots(), 0u);
  EXPECT_TRUE(source->isPlaying()) << "the one-shot did not take over the source";
}

TEST_F(OpenAlLoopback, PauseHoldsAndStopSilences) {
  source->clip = audio_testing::Tone("Musik", 300, 2.0f);
  source->Play();
  Render(0.2f);
  source->Pause();
  EXPECT_LT(Rms(Render(0.1f)), 1e-4f);
  const float at = source->time();
  source->UnPause();
  Render(0.1f);
  // Playback goes on from about 0.2 s to 0.3 s; a restart from the beginning would read about 0.1
  // s.
  EXPECT_NEAR(source->time(), at + 0.1f, 0.02f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_LT(Rms(Render(0.1f)), 1e-4f);
}

}  // namespace
