#pragma once

// An MP3 file decoded by mpg123 on a worker thread, a chunk at a time. Chunks, the format and
// the end (or a failure) reach the main thread through the main-thread queue; the worker stays
// at most a few chunks ahead of what the main thread has taken. A missing or broken file logs
// one line (on the main thread) and the stream ends as failed; so does one over the size
// limits of Mp3Reader, refused before it is decoded.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mp3_reader.hpp"

namespace platform {

class MainThreadQueue;

class Mp3Stream {
 public:
  ~Mp3Stream();
  Mp3Stream(const Mp3Stream&) = delete;
  Mp3Stream& operator=(const Mp3Stream&) = delete;

  /// Starts decoding a file; results arrive through `queue` (the frame loop's by default).
  static std::shared_ptr<Mp3Stream> Open(const std::string& path, MainThreadQueue* queue = nullptr);

  /// The file being decoded.
  const std::string& path() const { return path_; }
  /// The format is known (sampleRate, channels).
  bool ready() const;
  /// Decoding is over and everything decoded has arrived (also after a failure).
  bool finished() const;
  /// The file could not be decoded.
  bool failed() const;
  /// Sample rate in Hz, once ready.
  int sampleRate() const;
  /// 1 or 2, once ready.
  int channels() const;
  /// The file's playing time in seconds, once ready (measured by scanning its frames).
  double lengthSeconds() const;
  /// Title and artist from the file's ID3 tag, once ready (empty when it has none).
  const Mp3Tags& tags() const;
  /// Interleaved 16-bit PCM that arrived since the last call.
  std::vector<std::int16_t> TakePcm();
  /// Sample frames that arrived so far.
  std::size_t arrivedFrames() const;
  /// Stops decoding (the worker ends soon; nothing more arrives).
  void Cancel();

 private:
  struct Shared;
  Mp3Stream() = default;
  static void Decode(const std::string& path, std::weak_ptr<Shared> weak, Shared* shared, MainThreadQueue* queue);

  std::string path_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace platform
