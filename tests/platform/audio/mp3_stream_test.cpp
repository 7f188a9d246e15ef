/*
 * Tones are encoded to MP3 with lame, decoded again by a streaming decoder, and checked by length
 * and by counting zero crossings. A worker thread decodes while results reach the stream through a
 * main-thread queue, so a test has to keep running that queue and taking the samples. The refusal
 * tests feed in damaged or oversized files and expect one warning each. The playback tests put an
 * audio source between the stream and a null or an OpenAL loopback backend.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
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
    // The inner block closes the file, and so writes out its last samples, before lame opens it.
    std::ofstream out(raw, std::ios::binary);
    for (int i = 0; i < static_cast<int>(seconds * 44100); ++i) {
      const auto s = static_cast<std::int16_t>(12000 * std::sin(2 * 3.14159265 * 440 * i / 44100.0));
      out.write(reinterpret_cast<const char*>(&s), sizeof s);
    }
  }
  const int status = audio_testing::Run({"lame", "--silent", "-r", "-s", "44.1", "-m", "m", "--bitwidth", "16", "-b", "64", raw, mp3});
  // EXPECT is used because gtest's ASSERT macros need a function that returns void. After a
  // failure the path is still returned, and the caller's own checks fail too.
  EXPECT_EQ(status, 0) << "lame must be installed";
  return mp3;
}

// Runs the main-thread queue until the stream has ended (the worker decodes meanwhile).
void Pump(platform::MainThreadQueue& queue, const platform::Mp3Stream& stream, const std::function<void()>& perFrame = {}) {
  // The loop gives up after 20000 rounds of at least a millisecond each, so a stuck worker cannot
  // hang the run. Callers must therefore check finished() or failed() themselves.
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
  // The samples have to be taken on every round, because chunks left lying hold the worker back
  // and the end might not be reached.
  Pump(queue, *stream, [&] {
    for (std::int16_t s : stream->TakePcm()) {
      // A sign change counts as one crossing. The last sample is kept outside the callback so that
      // a crossing between two chunks is not lost.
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
  // A tone crosses zero twice per cycle, so 440 Hz gives 880 crossings per second and 2640 in
  // three seconds.
  EXPECT_NEAR(crossings, 3 * 880, 30) << "still a 440 Hz tone";
}

TEST(Mp3Stream, MissingBrokenOrNonFilePathEndsFailedWithOneLogLine) {
  const std::string junk = testing::TempDir() + "junk.mp3";
  std::ofstream(junk) << "this is not audio at all";
  // The last path is a directory: it exists but is not a file that can be decoded.
  for (const std::string& path : {std::string("/no/such/song.mp3"), junk, testing::TempDir()}) {
    platform::MainThreadQueue queue;
    platform::LogCapture log;
    auto stream = platform::Mp3Stream::Open(path, &queue);
    Pump(queue, *stream);
    EXPECT_TRUE(stream->failed()) << path;
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u) << path;
  }
}

std::vector<std::uint8_t> Bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // Stream buffer iterators read the raw bytes and skip no whitespace. A file that cannot be
  // opened gives an empty vector.
  return {std::istreambuf_iterator<char>(file), {}};
}

// An ID3v2.4 tag header claiming `size` bytes after it, in front of `rest`.
std::string WithTagClaiming(const std::string& name, std::uint32_t size, const std::vector<std::uint8_t>& rest) {
  const std::string path = testing::TempDir() + name;
  std::ofstream out(path, std::ios::binary);
  // ID3v2 stores the size as four bytes of seven bits each, highest first, with the top bit clear.
  // A size of 1 << 20 becomes 0, 64, 0, 0, and 200 << 20 becomes 100, 0, 0, 0.
  const char header[10] = {'I', 'D', '3', 4, 0, 0, static_cast<char>((size >> 21) & 0x7F), static_cast<char>((size >> 14) & 0x7F),
                           static_cast<char>((size >> 7) & 0x7F), static_cast<char>(size & 0x7F)};
  out.write(header, sizeof header);
  out.write(reinterpret_cast<const char*>(rest.data()), static_cast<std::streamsize>(rest.size()));
  return path;
}

TEST(Mp3Stream, TheTagsTitleAndArtistAreReadByTheDecoder) {
  const std::string raw = testing::TempDir() + "tagged.raw";
  const std::string mp3 = testing::TempDir() + "tagged.mp3";
  // 44100 zero bytes are 22050 samples of 16 bits, one second of silence at 22.05 kHz. The
  // temporary stream closes at the end of the statement, before lame reads the file.
  std::ofstream(raw, std::ios::binary) << std::string(44100, '\0');
  ASSERT_EQ(audio_testing::Run({"lame", "--silent", "-r", "-s", "22.05", "-m", "m", "--bitwidth", "16", "-b", "32", "--id3v2-only",
                                "--tt", "Jalan Pantura", "--ta", "Orkes Melayu", raw, mp3}),
            0);
  platform::MainThreadQueue queue;
  auto stream = platform::Mp3Stream::Open(mp3, &queue);
  Pump(queue, *stream);
  ASSERT_FALSE(stream->failed());
  EXPECT_EQ(stream->tags().title, "Jalan Pantura");
  EXPECT_EQ(stream->tags().artist, "Orkes Melayu");
}

TEST(Mp3Stream, AFileOverTheCapOrATagClaimingMoreThanTheFileIsRefusedBeforeDecoding) {
  const std::vector<std::uint8_t> song = Bytes(MakeMp3("capped", 0.5f));
  // Three hundred megabytes that take no room on the disk.
  const std::string huge = testing::TempDir() + "huge.mp3";
  std::ofstream(huge, std::ios::binary).write(reinterpret_cast<const char*>(song.data()), static_cast<std::streamsize>(song.size()));
  // The file is closed by now, so the new size holds. It still begins with a real song, which
  // leaves its size as the only reason to refuse it.
  std::filesystem::resize_file(huge, 300ull * 1024 * 1024);
  // The claim of 1048586 bytes is 1 << 20 plus the ten bytes of the header. The 200 MB tag is also
  // larger than its file, yet the message expected is the one about the 16 MB limit, so that limit
  // must be checked first.
  const struct {
    std::string path;
    const char* said;
  } cases[] = {
      {huge, "is 300 MB, over the limit of 256 MB"},
      {WithTagClaiming("claims.mp3", 1u << 20, song), "claims 1048586 bytes, more than the file's"},
      {WithTagClaiming("big-tag.mp3", 200u << 20, song), "over the limit of 16 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    platform::MainThreadQueue queue;
    platform::LogCapture log;
    auto stream = platform::Mp3Stream::Open(c.path, &queue);
    Pump(queue, *stream);
    EXPECT_TRUE(stream->failed());
    // This has to be an ASSERT, since the first log entry is read right after it.
    ASSERT_EQ(log.Count(platform::LogLevel::Warning), 1u);
    const std::string& line = log.entries().front().text;
    EXPECT_NE(line.find(c.path), std::string::npos) << line;
    EXPECT_NE(line.find(c.said), std::string::npos) << line;
  }
  // The file is removed because its nominal size is 300 MB, even if it takes up little room.
  std::filesystem::remove(huge);
}

TEST(Mp3Stream, DroppingAStreamMidwayStopsTheWorker) {
  // Twenty seconds of sound are far more than the worker can hand over while no one takes the
  // samples.
  const std::string path = MakeMp3("long", 20.0f);
  platform::MainThreadQueue queue;
  {
    auto stream = platform::Mp3Stream::Open(path, &queue);
    for (int i = 0; i < 5; ++i) queue.RunPending();
  }  // joins the worker, which is held back by the unconsumed chunks
  // The queue is declared outside the block, so it outlives the stream and can still hold
  // deliveries meant for it.
  queue.RunPending();  // late deliveries find the stream gone
  SUCCEED();
}

class Mp3Playback : public testing_support::HeadlessEngine {};

TEST_F(Mp3Playback, SourceStreamsTheFileToTheNullBackendAndEnds) {
  auto* backend = static_cast<platform::NullAudioBackend*>(&platform::Audio::Use(std::make_unique<platform::NullAudioBackend>()));
  auto* source = engine.CreateGameObject("Radio")->AddComponent<platform::AudioSource>();
  // No queue is passed, so deliveries go to the main queue, which is the one pumped below.
  auto stream = platform::Mp3Stream::Open(MakeMp3("radio", 1.0f));
  source->PlayStream(stream);
  EXPECT_TRUE(source->isPlaying());
  // Sync hands the decoded samples on to the backend and must run during pumping, or the worker
  // would be held back.
  Pump(platform::MainThreadQueue::Main(), *stream, [&] { source->Sync(); });
  // Pump runs the queue once more after its last callback, so this passes on whatever that run
  // delivered.
  source->Sync();
  ASSERT_FALSE(backend->records().empty());
  const auto voice = backend->records().back().voice;
  EXPECT_EQ(backend->records().back().kind, platform::AudioRecord::Kind::kStream);
  EXPECT_NEAR(static_cast<double>(backend->StreamedFrames(voice)), 44100.0, 0.05 * 44100);
  // The null backend's time moves only through Update. Ninety frames are 1.5 seconds, enough for
  // the one-second tone to play out.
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
  // The plain pointer is kept because ownership moves to Audio on the next line, while Render is
  // still needed later.
  auto* al = loopback.get();
  platform::Audio::Use(std::move(loopback));
  auto* source = engine.CreateGameObject("Radio")->AddComponent<platform::AudioSource>();
  auto stream = platform::Mp3Stream::Open(MakeMp3("al", 1.0f));
  source->PlayStream(stream);
  Pump(platform::MainThreadQueue::Main(), *stream, [&] { source->Sync(); });
  source->Sync();
  const auto mix = al->Render(22050);
  int crossings = 0;
  // The mix is interleaved stereo, so steps of two follow the left channel alone. Half a second at
  // 880 crossings per second gives 440.
  for (std::size_t i = 2; i < mix.size(); i += 2) crossings += (mix[i - 2] < 0.0f) != (mix[i] < 0.0f);
  EXPECT_NEAR(crossings, 440, 30) << "half a second of the 440 Hz tone";
  // The source is destroyed and a frame stepped while the backend is still open, so that it is
  // gone before Close.
  engine.Destroy(&source->gameObject());
  Step();
  platform::Audio::Close();
}

}  // namespace
