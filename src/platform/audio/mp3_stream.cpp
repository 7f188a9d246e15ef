#include "platform/audio/mp3_stream.hpp"

#include <mpg123.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/audio/main_thread_queue.hpp"
#include "platform/log/log.hpp"

namespace platform {
namespace {

constexpr std::size_t kChunkBytes = 32 * 1024;
constexpr int kMaxChunksAhead = 8;

}  // namespace

// State shared by the stream (main thread), the worker and the posted deliveries.
struct Mp3Stream::Shared {
  // Written on the main thread only (by deliveries).
  bool ready = false;
  bool finished = false;
  bool failed = false;
  int sampleRate = 0;
  int channels = 0;
  double lengthSeconds = 0.0;
  std::vector<std::int16_t> pcm;
  std::size_t frames = 0;

  // Between threads.
  std::mutex mutex;
  std::condition_variable wake;
  int chunksInFlight = 0;
  std::atomic<bool> cancel{false};
  std::thread worker;
};

std::shared_ptr<Mp3Stream> Mp3Stream::Open(const std::string& path, MainThreadQueue* queue) {
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
  std::shared_ptr<Mp3Stream> stream(new Mp3Stream());
  stream->path_ = path;
  stream->shared_ = std::make_shared<Shared>();
  MainThreadQueue* q = queue ? queue : &MainThreadQueue::Main();
  Shared* raw = stream->shared_.get();
  raw->worker = std::thread(Decode, path, std::weak_ptr<Shared>(stream->shared_), raw, q);
  return stream;
}

Mp3Stream::~Mp3Stream() {
  Cancel();
  if (shared_->worker.joinable()) shared_->worker.join();
}

void Mp3Stream::Cancel() {
  shared_->cancel = true;
  shared_->wake.notify_all();
}

bool Mp3Stream::ready() const { return shared_->ready; }
bool Mp3Stream::finished() const { return shared_->finished; }
bool Mp3Stream::failed() const { return shared_->failed; }
int Mp3Stream::sampleRate() const { return shared_->sampleRate; }
int Mp3Stream::channels() const { return shared_->channels; }
double Mp3Stream::lengthSeconds() const { return shared_->lengthSeconds; }
std::size_t Mp3Stream::arrivedFrames() const { return shared_->frames; }

std::vector<std::int16_t> Mp3Stream::TakePcm() {
  std::vector<std::int16_t> out;
  out.swap(shared_->pcm);
  return out;
}

void Mp3Stream::Decode(const std::string& path, std::weak_ptr<Shared> weak, Shared* shared, MainThreadQueue* queue) {
  // The worker only touches the thread-safe members of `shared`; everything else is posted.
  const auto fail = [&](std::string message) {
    queue->Post([weak, message = std::move(message)] {
      Log::Warning("{}", message);
      if (auto s = weak.lock()) {
        s->failed = true;
        s->finished = true;
      }
    });
  };
  std::error_code fileError;
  if (!std::filesystem::is_regular_file(path, fileError)) {
    fail("MP3 file could not be opened: " + path + " (not a file)");
    return;
  }
  int error = MPG123_OK;
  mpg123_handle* mh = mpg123_new(nullptr, &error);
  if (!mh) {
    fail("MP3 decoder could not start: " + std::string(mpg123_plain_strerror(error)));
    return;
  }
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  // 16-bit output at whatever rate and channel count the file has.
  mpg123_format_none(mh);
  const long* rates = nullptr;
  std::size_t count = 0;
  mpg123_rates(&rates, &count);
  for (std::size_t i = 0; i < count; ++i) mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

  if (mpg123_open(mh, path.c_str()) != MPG123_OK) {
    fail("MP3 file could not be opened: " + path + " (" + mpg123_strerror(mh) + ")");
    mpg123_delete(mh);
    return;
  }
  // The length comes from a scan of every frame header (exact also for files without a
  // length tag); a file in which no MPEG frame is found is not an MP3.
  mpg123_scan(mh);
  const off_t lengthFrames = mpg123_length(mh);
  long rate = 0;
  int channels = 0, encoding = 0;
  mpg123_getformat(mh, &rate, &channels, &encoding);
  if (lengthFrames <= 0 || rate <= 0) {
    fail("MP3 file has no playable audio: " + path);
    mpg123_close(mh);
    mpg123_delete(mh);
    return;
  }
  const double lengthSeconds = static_cast<double>(lengthFrames) / static_cast<double>(rate);
  bool formatSent = false;
  std::size_t totalFrames = 0;
  std::vector<unsigned char> buffer(kChunkBytes);
  bool broken = false;
  while (!shared->cancel) {
    {
      std::unique_lock lock(shared->mutex);
      shared->wake.wait(lock, [&] { return shared->cancel || shared->chunksInFlight < kMaxChunksAhead; });
    }
    if (shared->cancel) break;
    std::size_t done = 0;
    const int result = mpg123_read(mh, buffer.data(), buffer.size(), &done);
    if (result == MPG123_NEW_FORMAT || (!formatSent && done > 0)) {
      mpg123_getformat(mh, &rate, &channels, &encoding);
      if (encoding != MPG123_ENC_SIGNED_16 || (channels != 1 && channels != 2) || rate <= 0) {
        broken = true;
        break;
      }
      if (formatSent) {
        broken = true;  // a format change mid-file is not supported
        break;
      }
      formatSent = true;
      queue->Post([weak, rate, channels, lengthSeconds] {
        if (auto s = weak.lock()) {
          s->sampleRate = static_cast<int>(rate);
          s->channels = channels;
          s->lengthSeconds = lengthSeconds;
          s->ready = true;
        }
      });
    }
    if (done > 0 && formatSent) {
      std::vector<std::int16_t> chunk(done / sizeof(std::int16_t));
      std::memcpy(chunk.data(), buffer.data(), chunk.size() * sizeof(std::int16_t));
      totalFrames += chunk.size() / static_cast<std::size_t>(channels);
      {
        std::lock_guard lock(shared->mutex);
        ++shared->chunksInFlight;
      }
      queue->Post([weak, chunk = std::move(chunk), channels]() mutable {
        auto s = weak.lock();
        if (!s) return;
        s->frames += chunk.size() / static_cast<std::size_t>(channels);
        s->pcm.insert(s->pcm.end(), chunk.begin(), chunk.end());
        {
          std::lock_guard lock(s->mutex);
          --s->chunksInFlight;
        }
        s->wake.notify_all();
      });
    }
    if (result == MPG123_DONE) break;
    if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
      broken = totalFrames == 0;
      break;
    }
  }
  mpg123_close(mh);
  mpg123_delete(mh);
  if (shared->cancel) return;
  if (broken || totalFrames == 0) {
    fail("MP3 file has no playable audio: " + path);
    return;
  }
  queue->Post([weak] {
    if (auto s = weak.lock()) s->finished = true;
  });
}

}  // namespace platform
