#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <thread>

#include "platform/audio/audio.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/main_thread_queue.hpp"
#include "platform/audio/mp3_stream.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/audio/openal_audio_backend.hpp"
#include "platform/audio/audio_test_support.hpp"
#include "platform/log/log.hpp"
#include "support/headless_engine.hpp"

namespace {

// Encodes `seconds` of a 440 Hz mono tone at 44.1 kHz into an MP3 file with lame.
std::string MakeMp3(const std::string& name, float seconds) {
  const std::string raw = testing::TempDir() + name + ".raw";
  const std::string mp3 = testing::TempDir() + name + ".mp3";
  {
    std::ofstream out(raw, std::ios::binary);
    for (int i = 0; i < static_cast<int>(seconds * 44100); ++i) {
      const auto s = static_cast<std::int16_t>(12000 * std::sin(2 * 3.14159265 * 440 * i / 44100.0));
      out.write(reinterpret_cast<const char*>(&s), sizeof s);
    }
  }
  const int status = audio_testing::Run({"lame", "--silent", "-r", "-s", "44.1", "-m", "m", "--bitwidth", "16", "-b", "64", raw, mp3});
  EXPECT_EQ(status, 0) << "lame must be installed";
  return mp3;
}

// Runs the main-thread queue until the stream has ended (the worker decodes meanwhile).
void Pump(platform::MainThreadQueue& queue, const platform::Mp3Stream& stream, const std::function<void()>& perFrame = {}) {
  for (int i = 0; i < 20000 && !stream.finished(); ++i) {
    queue.RunPending();
    if (perFrame) perFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  queue.RunPending();
}

TEST(Mp3Stream, DecodesTheWholeFileThroughTheMainThreadQueue) {
  const std::string path = MakeMp3("tone", 3.0f);
  platform::MainThreadQueue queue;
  auto stream = platform::Mp3Stream::Open(path, &queue);
  EXPECT_FALSE(stream->ready()) << "nothing arrives before the main thread runs the queue";
  std::size_t frames = 0;
  int crossings = 0;
  std::int16_t last = 0;
  Pump(queue, *stream, [&] {
    for (std::int16_t s : stream->TakePcm()) {
      crossings += (last < 0) != (s < 0);
      last = s;
      ++frames;
    }
  });
  ASSERT_TRUE(stream->finished());
  EXPECT_FALSE(stream->failed());
  EXPECT_EQ(stream->sampleRate(), 44100);
  EXPECT_EQ(stream->channels(), 1);
  // The encoder pads the start and end a little.
  EXPECT_NEAR(static_cast<double>(frames), 3.0 * 44100, 0.05 * 44100);
  EXPECT_NEAR(crossings, 3 * 880, 30) << "still a 440 Hz tone";
}

TEST(Mp3Stream, MissingBrokenOrNonFilePathEndsFailedWithOneLogLine) {
  const std::string junk = testing::TempDir() + "junk.mp3";
  std::ofstream(junk) << "this is not audio at all";
  for (const std::string& path : {std::string("/no/such/song.mp3"), junk, testing::TempDir()}) {
    platform::MainThreadQueue queue;
    platform::LogCapture log;
    auto stream = platform::Mp3Stream::Open(path, &queue);
    Pump(queue, *stream);
    EXPECT_TRUE(stream->failed()) << path;
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u) << path;
  }
}

TEST(Mp3Stream, DroppingAStreamMidwayStopsTheWorker) {
  const std::string path = MakeMp3("long", 20.0f);
  platform::MainThreadQueue queue;
  {
    auto stream = platform::Mp3Stream::Open(path, &queue);
    for (int i = 0; i < 5; ++i) queue.RunPending();
  }  // joins the worker, which is held back by the unconsumed chunks
  queue.RunPending();  // late deliveries find the stream gone
  SUCCEED();
}

class Mp3Playback : public testing_support::HeadlessEngine {};

TEST_F(Mp3Playback, SourceStreamsTheFileToTheNullBackendAndEnds) {
  auto* backend = static_cast<platform::NullAudioBackend*>(&platform::Audio::Use(std::make_unique<platform::NullAudioBackend>()));
  auto* source = engine.CreateGameObject("Radio")->AddComponent<platform::AudioSource>();
  auto stream = platform::Mp3Stream::Open(MakeMp3("radio", 1.0f));
  source->PlayStream(stream);
  EXPECT_TRUE(source->isPlaying());
  Pump(platform::MainThreadQueue::Main(), *stream, [&] { source->Sync(); });
  source->Sync();
  ASSERT_FALSE(backend->records().empty());
  const auto voice = backend->records().back().voice;
  EXPECT_EQ(backend->records().back().kind, platform::AudioRecord::Kind::kStream);
  EXPECT_NEAR(static_cast<double>(backend->StreamedFrames(voice)), 44100.0, 0.05 * 44100);
  for (int i = 0; i < 90 && source->isPlaying(); ++i) {
    backend->Update(1.0f / 60.0f);
    source->Sync();
  }
  EXPECT_FALSE(source->isPlaying()) << "played out";
  platform::Audio::Close();
}

TEST_F(Mp3Playback, StreamSoundsThroughOpenAl) {
  auto loopback = platform::OpenAlAudioBackend::OpenLoopback(44100);
  ASSERT_NE(loopback, nullptr);
  auto* al = loopback.get();
  platform::Audio::Use(std::move(loopback));
  auto* source = engine.CreateGameObject("Radio")->AddComponent<platform::AudioSource>();
  auto stream = platform::Mp3Stream::Open(MakeMp3("al", 1.0f));
  source->PlayStream(stream);
  Pump(platform::MainThreadQueue::Main(), *stream, [&] { source->Sync(); });
  source->Sync();
  const auto mix = al->Render(22050);
  int crossings = 0;
  for (std::size_t i = 2; i < mix.size(); i += 2) crossings += (mix[i - 2] < 0.0f) != (mix[i] < 0.0f);
  EXPECT_NEAR(crossings, 440, 30) << "half a second of the 440 Hz tone";
  engine.Destroy(&source->gameObject());
  Step();
  platform::Audio::Close();
}

}  // namespace
