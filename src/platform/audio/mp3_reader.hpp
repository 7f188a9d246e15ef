#pragma once

// One MP3 file or buffer read through mpg123: its sizes checked before any decoding, its
// format, length and ID3 tags (by mpg123's own tag reader), then its 16-bit PCM a chunk at a
// time. Used by Mp3Stream on its worker thread, so it never logs: a refusal comes back as a
// line for the caller to log.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct mpg123_handle_struct;

namespace platform {

/// Largest MP3 file read: 256 MB, over two hours at 256 kbit/s. A larger file is refused
/// before mpg123 scans it frame by frame.
inline constexpr std::uint64_t kMaxMp3FileBytes = 256ull * 1024 * 1024;
/// Largest ID3v2 tag at the start of a file: 16 MB, room for a large cover picture. mpg123
/// allocates what a tag claims, so the claim is checked first, and against the file's size.
inline constexpr std::uint64_t kMaxMp3TagBytes = 16ull * 1024 * 1024;
/// Longest title or artist kept from a tag, in bytes.
inline constexpr std::size_t kMaxTagTextBytes = 120;

/// What the file's ID3 tag says (empty when it has none). UTF-8, without control characters.
struct Mp3Tags {
  std::string title;
  std::string artist;
};

class Mp3Reader {
 public:
  /// A reader, or why there is none: a line naming the file (and the limit it broke).
  struct Opened {
    std::unique_ptr<Mp3Reader> reader;
    std::string problem;
  };
  /// Opens the MP3 file at `path`.
  static Opened OpenFile(const std::string& path);
  /// Opens MP3 bytes in memory (they must outlive the reader); `label` names them in lines.
  static Opened OpenBytes(std::span<const std::uint8_t> bytes, const std::string& label);

  ~Mp3Reader();
  Mp3Reader(const Mp3Reader&) = delete;
  Mp3Reader& operator=(const Mp3Reader&) = delete;

  int sampleRate() const { return rate_; }
  /// 1 or 2.
  int channels() const { return channels_; }
  /// Playing time, from a scan of every frame header.
  double lengthSeconds() const { return lengthSeconds_; }
  const Mp3Tags& tags() const { return tags_; }

  enum class Step { kMore, kDone, kBroken };
  /// Decodes the next piece into `pcm` (replaced; interleaved 16-bit samples, possibly none).
  /// kDone at the end of the file, kBroken when the audio cannot go on (a format change, or
  /// damage before any sound).
  Step Read(std::vector<std::int16_t>& pcm);

 private:
  struct Memory;
  Mp3Reader() = default;
  static Opened Prepare(std::unique_ptr<Mp3Reader> reader, const std::string& label);
  void ReadTags();

  mpg123_handle_struct* handle_ = nullptr;
  std::unique_ptr<Memory> memory_;
  int rate_ = 0;
  int channels_ = 0;
  double lengthSeconds_ = 0.0;
  Mp3Tags tags_;
  bool soundDecoded_ = false;
  std::vector<unsigned char> buffer_;
};

/// The sizes an MP3 claims, checked before it is read: "" when acceptable, else the line
/// saying why not. `start` is the file's first bytes (at least 10 when it has that many).
std::string CheckMp3Sizes(std::span<const std::uint8_t> start, std::uint64_t fileBytes, const std::string& label);

}  // namespace platform
