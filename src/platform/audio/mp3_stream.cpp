/*
 * Decodes a file on a worker thread and hands the results to the main thread as posted functions.
 * Open() starts Decode(), which posts the format, then PCM chunks, then the end or a failure;
 * those functions fill Shared, which the getters and TakePcm() read without a lock because they
 * belong to the same thread. The queue must outlive the worker, which posts through a plain
 * pointer. A count of undelivered chunks holds the worker back when the main thread is slow.
 */
#include "platform/audio/mp3_stream.hpp"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/audio/main_thread_queue.hpp"
#include "platform/audio/mp3_reader.hpp"
#include "platform/log/log.hpp"

namespace platform {
namespace {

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
  Mp3Tags tags;
  std::vector<std::int16_t> pcm;
  std::size_t frames = 0;

  // Between threads.
  std::mutex mutex;
  std::condition_variable wake;
  // Chunks posted but not yet delivered, guarded by mutex: the worker raises it and the delivery
  // lowers it.
  int chunksInFlight = 0;
  std::atomic<bool> cancel{false};
  std::thread worker;
};

std::shared_ptr<Mp3Stream> Mp3Stream::Open(const std::string& path, MainThreadQueue* queue) {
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
  // The join must come before shared_ is released: the worker uses Shared through a raw pointer,
  // and destroying a joinable std::thread ends the program.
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
const Mp3Tags& Mp3Stream::tags() const { return shared_->tags; }
std::size_t Mp3Stream::arrivedFrames() const { return shared_->frames; }

std::vector<std::int16_t> Mp3Stream::TakePcm() {
  std::vector<std::int16_t> out;
  out.swap(shared_->pcm);
  return out;
}

void Mp3Stream::Decode(const std::string& path, std::weak_ptr<Shared> weak, Shared* shared, MainThreadQueue* queue) {
  // The worker only touches the thread-safe members of `shared`; everything else is posted.
  const auto fail = [&](std::string message) {
    // The posted function holds only a weak reference, so it may run after the stream is gone; the
    // warning is logged even then.
    queue->Post([weak, message = std::move(message)] {
      Log::Warning("{}", message);
      if (auto s = weak.lock()) {
        s->failed = true;
        s->finished = true;
      }
    });
  };
  Mp3Reader::Opened opened = Mp3Reader::OpenFile(path);
  if (!opened.reader) {
    fail(opened.problem);
    return;
  }
  Mp3Reader& reader = *opened.reader;
  bool formatSent = false;
  bool broken = false;
  std::vector<std::int16_t> chunk;
  while (!shared->cancel) {
    {
      std::unique_lock lock(shared->mutex);
      // At eight undelivered chunks of up to 32 KB the worker sleeps, which for 44.1 kHz stereo is
      // about 1.5 seconds of sound. Delivery frees a slot, whether or not TakePcm() has been
      // called.
      shared->wake.wait(lock, [&] { return shared->cancel || shared->chunksInFlight < kMaxChunksAhead; });
    }
    if (shared->cancel) break;
    const Mp3Reader::Step step = reader.Read(chunk);
    if (step == Mp3Reader::Step::kBroken) {
      broken = true;
      break;
    }
    // Posted ahead of the first chunk, and the queue keeps order, so ready is set before any PCM
    // arrives.
    if (!formatSent && reader.channels() != 0) {
      formatSent = true;
      queue->Post([weak, rate = reader.sampleRate(), channels = reader.channels(), length = reader.lengthSeconds(),
                   tags = reader.tags()] {
        if (auto s = weak.lock()) {
          s->sampleRate = rate;
          s->channels = channels;
          s->lengthSeconds = length;
          s->tags = tags;
          s->ready = true;
        }
      });
    }
    if (!chunk.empty()) {
      {
        std::lock_guard lock(shared->mutex);
        // Counted before posting, so the delivery cannot lower the count before it was raised.
        ++shared->chunksInFlight;
      }
      queue->Post([weak, chunk = std::move(chunk), channels = reader.channels()]() mutable {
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
      chunk = {};
    }
    if (step == Mp3Reader::Step::kDone) break;
  }
  opened.reader.reset();
  if (shared->cancel) return;
  if (broken) {
    fail("MP3 file has no playable audio: " + path);
    return;
  }
  // Being posted last, this runs after every chunk has been delivered, so finished implies that
  // all PCM has arrived. A cancelled worker returns earlier and posts no end.
  queue->Post([weak] {
    if (auto s = weak.lock()) s->finished = true;
  });
}

}  // namespace platform
