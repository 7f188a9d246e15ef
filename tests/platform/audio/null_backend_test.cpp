/*
 * Drives an audio source on a headless engine and checks the calls that reach a recording backend.
 * Each play, pause, resume or stop that takes effect leaves a record with the values of that
 * moment, while later field changes show in the voice's current settings once a frame has run.
 * Sounds end by stepped frame time, so the tests count frames instead of waiting.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/audio/audio_test_support.hpp"
#include "platform/log/log.hpp"
#include "support/headless_engine.hpp"

namespace {

using platform::AudioRecord;
using Kind = platform::AudioRecord::Kind;

class NullBackend : public testing_support::HeadlessEngine {
 protected:
  NullBackend() {
    // Use takes ownership of the backend. The cast recovers the concrete type, which the tests
    // need for records() and SettingsOf().
    backend = static_cast<platform::NullAudioBackend*>(&platform::Audio::Use(std::make_unique<platform::NullAudioBackend>()));
    engine.AddSystem(&system);
    auto* object = engine.CreateGameObject("Bus");
    object->transform().SetPosition({3, 0, 4});
    source = object->AddComponent<platform::AudioSource>();
  }
  ~NullBackend() override {
    // The engine belongs to the base class and outlives system, so it has to drop its pointer
    // before that member is destroyed.
    engine.RemoveSystem(&system);
  }

  platform::NullAudioBackend* backend = nullptr;
  platform::AudioSystem system{engine};
  platform::AudioSource* source = nullptr;
};

TEST_F(NullBackend, RecordsLoopsOneShotsAndPitch) {
  source->clip = audio_testing::Tone("EngineLoop", 100, 0.5f);
  source->loop = true;
  source->pitch = 0.8f;
  source->spatialBlend = 1.0f;
  source->Play();
  source->PlayOneShot(audio_testing::Tone("Klakson", 400, 0.2f), 0.5f);
  // Changed after Play but before the frame: the record below keeps 0.8, and the voice's live
  // settings read 1.6.
  source->pitch = 1.6f;  // the engine revs up
  Step();

  ASSERT_EQ(backend->records().size(), 2u);
  const AudioRecord& loop = backend->records()[0];
  EXPECT_EQ(loop.kind, Kind::kPlay);
  EXPECT_EQ(loop.clip, "EngineLoop");
  EXPECT_TRUE(loop.loop);
  EXPECT_FLOAT_EQ(loop.pitch, 0.8f);
  EXPECT_TRUE(loop.spatial);
  EXPECT_EQ(loop.position, platform::Vec3(3, 0, 4));
  const AudioRecord& shot = backend->records()[1];
  EXPECT_EQ(shot.kind, Kind::kOneShot);
  EXPECT_EQ(shot.clip, "Klakson");
  EXPECT_FALSE(shot.loop);
  EXPECT_FLOAT_EQ(shot.volume, 0.5f);
  EXPECT_FLOAT_EQ(backend->SettingsOf(loop.voice).pitch, 1.6f) << "field changes reach the sound each frame";

  Step(120);  // two seconds: the loop goes on, the one-shot is over
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(backend->activeOneShots(), 0u);
}

TEST_F(NullBackend, ClipWithoutLoopEndsOnTimeAndPitchShortensIt) {
  source->clip = audio_testing::Tone("Beep", 800, 0.5f);
  source->pitch = 2.0f;
  source->Play();
  // 14 frames are 0.233 s, just short of the 0.25 s that the clip lasts at double pitch.
  Step(14);
  EXPECT_TRUE(source->isPlaying());
  Step(2);  // 16 frames at 1/60 s = 0.267 s ≥ 0.5 s / 2
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(NullBackend, PauseResumeAndStopAreRecordedOnlyWhenTheyChangeSomething) {
  source->clip = audio_testing::Tone("Musik", 200, 1.0f);
  source->Stop();  // nothing playing: nothing recorded
  source->Play();
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  source->UnPause();
  source->Stop();
  std::vector<Kind> kinds;
  for (const auto& r : backend->records()) kinds.push_back(r.kind);
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::kPlay, Kind::kPause, Kind::kResume, Kind::kStop}));
}

TEST_F(NullBackend, MissingClipAndBadNumbersAreHarmless) {
  source->Play();  // no clip
  source->PlayOneShot(nullptr);
  source->clip = audio_testing::Tone("Klik", 1000, 0.1f);
  source->volume = std::nanf("");
  source->pitch = std::numeric_limits<float>::infinity();
  source->Play();
  // The two calls without a clip leave no record, so record 0 belongs to the third call. Its NaN
  // volume became 0 and its infinite pitch became 1.
  ASSERT_EQ(backend->records().size(), 1u);
  EXPECT_EQ(backend->records()[0].volume, 0.0f);
  EXPECT_EQ(backend->records()[0].pitch, 1.0f);
  const float bad[] = {std::nanf(""), 2.0f, -3.0f};
  const auto clip = platform::AudioClip::FromFloats("x", 44100, 1, bad);
  // NaN turns into silence, and the others are clamped to 1 and -1 before scaling by 32767, so the
  // lowest sample is -32767 and not -32768.
  EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{0, 32767, -32767}));
  platform::LogCapture log;
  // A rate of 10 is refused with one warning, yet the result is an empty clip and not null.
  EXPECT_EQ(platform::AudioClip::FromFloats("y", 10, 1, bad)->frames(), 0u);
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
}

TEST_F(NullBackend, DestroyedSourceLetsGoOfItsVoice) {
  source->clip = audio_testing::Tone("Mesin", 100, 1.0f);
  source->loop = true;
  source->Play();
  // Copied out first, because source dangles once the frame has carried out the destruction.
  const auto voice = backend->records().back().voice;
  engine.Destroy(&source->gameObject());
  Step();
  EXPECT_FALSE(backend->IsPlaying(voice));
  EXPECT_TRUE(platform::Audio::sources().empty());
}

}  // namespace
