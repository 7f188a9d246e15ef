/*
 * Opens an MP3 from a path or from memory and decodes it to 16-bit PCM piece by piece. Both open
 * functions check the claimed sizes first, create an mpg123 handle and end in Prepare(), which
 * fixes the output format, measures the length, reads the tags and sizes the decode buffer. Read()
 * is then called until it returns something other than kMore. The sample rate and channel count
 * stay 0 until Read() has met the first format.
 */
#include "platform/audio/mp3_reader.hpp"

#include <mpg123.h>
#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include <fmt/format.h>

namespace platform {
namespace {

constexpr std::size_t kChunkBytes = 32 * 1024;
constexpr std::size_t kId3HeaderBytes = 10;

// Title or artist text as the game shows it: control characters dropped, cut to the limit on
// a character boundary.
std::string CleanTagText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) break;
    // Bytes from 0x80 up are kept, because they are parts of multi-byte UTF-8 characters.
    if (byte >= 0x20 && byte != 0x7F) out += c;
  }
  if (out.size() > kMaxTagTextBytes) {
    // UTF-8 continuation bytes look like 10xxxxxx, so the cut moves back until it stands at the
    // start of a character. With a two-byte character at offsets 119 and 120, the cut goes from
    // 120 to 119 and the whole character is dropped.
    std::size_t cut = kMaxTagTextBytes;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// An ID3v1 field: up to 30 Latin-1 bytes, not always terminated.
std::string FromLatin1(const char* field, std::size_t size) {
  std::string utf8;
  for (std::size_t i = 0; i < size && field[i] != '\0'; ++i) {
    const auto byte = static_cast<unsigned char>(field[i]);
    if (byte < 0x80) {
      utf8 += static_cast<char>(byte);
    } else {
      // Latin-1 codes equal the first 256 Unicode code points, so a high byte becomes two UTF-8
      // bytes: 0xE9 gives 0xC3 0xA9.
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return CleanTagText(utf8);
}

std::string FromId3v2(const mpg123_string* text) {
  if (!text || !text->p || text->fill == 0) return {};
  // The fill count of an mpg123 string includes its terminating zero, at which CleanTagText()
  // stops.
  return CleanTagText(std::string_view(text->p, text->fill));
}

mpg123_handle* NewHandle(int& status) {
  // Readers may be created on several threads at once, so the library setup is guarded to run a
  // single time.
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
  return mpg123_new(nullptr, &status);
}

}  // namespace

// Bytes in memory read through mpg123's replaceable reader.
struct Mp3Reader::Memory {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;

  static mpg123_ssize_t Read(void* self, void* out, std::size_t count) {
    auto* m = static_cast<Memory*>(self);
    // position never exceeds the size, so the subtraction cannot wrap. At the end n is 0, which
    // mpg123 takes as end of data.
    const std::size_t n = std::min(count, m->bytes.size() - m->position);
    if (n > 0) std::memcpy(out, m->bytes.data() + m->position, n);
    m->position += n;
    return static_cast<mpg123_ssize_t>(n);
  }
  static off_t Seek(void* self, off_t offset, int whence) {
    auto* m = static_cast<Memory*>(self);
    const auto size = static_cast<off_t>(m->bytes.size());
    const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off_t>(m->position) : size;
    // Bounding the offset by the size before adding keeps base + offset from overflowing, since
    // base itself lies between 0 and the size. Seeking exactly to the end is allowed.
    if (offset > size || offset < -size) return -1;
    const off_t target = base + offset;
    if (target < 0 || target > size) return -1;
    m->position = static_cast<std::size_t>(target);
    return target;
  }
};

std::string CheckMp3Sizes(std::span<const std::uint8_t> start, std::uint64_t fileBytes, const std::string& label) {
  if (fileBytes > kMaxMp3FileBytes) {
    return fmt::format("MP3 file {} is {} MB, over the limit of {} MB; skipped", label, fileBytes >> 20,
                       kMaxMp3FileBytes >> 20);
  }
  // Data without a complete ID3v2 header passes here; whether it holds audio is found out in
  // Prepare().
  if (start.size() < kId3HeaderBytes || std::memcmp(start.data(), "ID3", 3) != 0) return "";
  // The tag's size is four 7-bit bytes after the version and the flags; a footer adds ten.
  std::uint64_t tag = 0;
  // Each byte carries seven bits, highest first. Size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257; the
  // header makes it 267, and a footer 277.
  for (int i = 6; i < 10; ++i) tag = (tag << 7) | (start[static_cast<std::size_t>(i)] & 0x7Fu);
  tag += kId3HeaderBytes + ((start[5] & 0x10u) ? kId3HeaderBytes : 0);
  if (tag > kMaxMp3TagBytes) {
    return fmt::format("MP3 file {} has an ID3 tag of {} bytes, over the limit of {} MB; skipped", label, tag,
                       kMaxMp3TagBytes >> 20);
  }
  if (tag > fileBytes) {
    return fmt::format("MP3 file {} has an ID3 tag that claims {} bytes, more than the file's {}; skipped", label, tag,
                       fileBytes);
  }
  return "";
}

Mp3Reader::~Mp3Reader() {
  if (!handle_) return;
  mpg123_close(handle_);
  mpg123_delete(handle_);
}

Mp3Reader::Opened Mp3Reader::OpenFile(const std::string& path) {
  std::error_code error;
  // With an error code this overload does not throw; a missing path, a directory and a failed
  // query all give false.
  if (!std::filesystem::is_regular_file(path, error)) return {nullptr, "MP3 file could not be opened: " + path + " (not a file)"};
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return {nullptr, "MP3 file could not be opened: " + path + " (" + error.message() + ")"};
  std::uint8_t start[kId3HeaderBytes] = {};
  std::ifstream file(path, std::ios::binary);
  file.read(reinterpret_cast<char*>(start), sizeof start);
  // A file shorter than the header yields fewer bytes, and only those actually read are passed to
  // the check.
  const auto got = static_cast<std::size_t>(std::max<std::streamsize>(0, file.gcount()));
  if (std::string problem = CheckMp3Sizes({start, got}, size, path); !problem.empty()) return {nullptr, problem};
  std::unique_ptr<Mp3Reader> reader(new Mp3Reader());
  int status = MPG123_OK;
  reader->handle_ = NewHandle(status);
  if (!reader->handle_) return {nullptr, "MP3 decoder could not start: " + std::string(mpg123_plain_strerror(status))};
  if (mpg123_open(reader->handle_, path.c_str()) != MPG123_OK) {
    // Returning here destroys the reader, whose destructor closes and deletes the handle, so the
    // error paths need no cleanup. The message is built before that, while the handle still
    // exists.
    return {nullptr, "MP3 file could not be opened: " + path + " (" + mpg123_strerror(reader->handle_) + ")"};
  }
  return Prepare(std::move(reader), path);
}

Mp3Reader::Opened Mp3Reader::OpenBytes(std::span<const std::uint8_t> bytes, const std::string& label) {
  if (std::string problem = CheckMp3Sizes(bytes.first(std::min(bytes.size(), kId3HeaderBytes)), bytes.size(), label);
      !problem.empty()) {
    return {nullptr, problem};
  }
  std::unique_ptr<Mp3Reader> reader(new Mp3Reader());
  int status = MPG123_OK;
  reader->handle_ = NewHandle(status);
  if (!reader->handle_) return {nullptr, "MP3 decoder could not start: " + std::string(mpg123_plain_strerror(status))};
  // mpg123 keeps the address of this object as its reader handle, so it lives on the heap, where
  // moving the unique_ptr does not move it. The destructor closes the handle before the members,
  // memory_ among them, are destroyed.
  reader->memory_ = std::make_unique<Memory>();
  reader->memory_->bytes = bytes;
  mpg123_replace_reader_handle(reader->handle_, &Memory::Read, &Memory::Seek, nullptr);
  if (mpg123_open_handle(reader->handle_, reader->memory_.get()) != MPG123_OK) {
    return {nullptr, "MP3 file could not be opened: " + label + " (" + mpg123_strerror(reader->handle_) + ")"};
  }
  return Prepare(std::move(reader), label);
}

Mp3Reader::Opened Mp3Reader::Prepare(std::unique_ptr<Mp3Reader> reader, const std::string& label) {
  mpg123_handle* mh = reader->handle_;
  // Keeps mpg123 from printing to stderr; problems are returned as text instead.
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  // 16-bit output at whatever rate and channel count the file has.
  mpg123_format_none(mh);
  // mpg123_format_none() cleared the accepted formats, so each supported rate is added back with
  // signed 16-bit samples alone. Read() relies on this when it copies bytes into int16_t values.
  const long* rates = nullptr;
  std::size_t count = 0;
  mpg123_rates(&rates, &count);
  for (std::size_t i = 0; i < count; ++i) mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  // The length comes from a scan of every frame header (exact also for files without a
  // length tag); a file in which no MPEG frame is found is not an MP3.
  mpg123_scan(mh);
  const off_t lengthFrames = mpg123_length(mh);
  long rate = 0;
  int channels = 0, encoding = 0;
  mpg123_getformat(mh, &rate, &channels, &encoding);
  // mpg123_length() returns a negative value on error, so this covers failure as well as an empty
  // file.
  if (lengthFrames <= 0 || rate <= 0) return {nullptr, "MP3 file has no playable audio: " + label};
  // The length is in sample frames, not single samples: 441000 frames at 44100 Hz are 10 seconds,
  // in mono or stereo.
  reader->lengthSeconds_ = static_cast<double>(lengthFrames) / static_cast<double>(rate);
  reader->ReadTags();
  reader->buffer_.resize(kChunkBytes);
  return {std::move(reader), ""};
}

void Mp3Reader::ReadTags() {
  if (!(mpg123_meta_check(handle_) & MPG123_ID3)) return;
  mpg123_id3v1* v1 = nullptr;
  mpg123_id3v2* v2 = nullptr;
  if (mpg123_id3(handle_, &v1, &v2) != MPG123_OK) return;
  if (v2) {
    tags_.title = FromId3v2(v2->title);
    tags_.artist = FromId3v2(v2->artist);
  }
  // The ID3v1 tag fills in field by field what ID3v2 left empty, so a title can come from one tag
  // and the artist from the other.
  if (v1 && tags_.title.empty()) tags_.title = FromLatin1(v1->title, sizeof v1->title);
  if (v1 && tags_.artist.empty()) tags_.artist = FromLatin1(v1->artist, sizeof v1->artist);
}

Mp3Reader::Step Mp3Reader::Read(std::vector<std::int16_t>& pcm) {
  pcm.clear();
  std::size_t done = 0;
  const int result = mpg123_read(handle_, buffer_.data(), buffer_.size(), &done);
  // Prepare() has already queried the format, so the first data may arrive without
  // MPG123_NEW_FORMAT; channels_ == 0 catches that case. Once channels_ is set, another format
  // notice ends in kBroken.
  if (result == MPG123_NEW_FORMAT || (channels_ == 0 && done > 0)) {
    long rate = 0;
    int channels = 0, encoding = 0;
    mpg123_getformat(handle_, &rate, &channels, &encoding);
    // A format change mid-file is not supported.
    if (encoding != MPG123_ENC_SIGNED_16 || (channels != 1 && channels != 2) || rate <= 0 || channels_ != 0) {
      return Step::kBroken;
    }
    rate_ = static_cast<int>(rate);
    channels_ = channels;
  }
  // The PCM is copied before the result is judged, because the last call can deliver data together
  // with the end. A full 32768-byte buffer holds 16384 samples, or 8192 stereo frames.
  if (done > 0 && channels_ != 0) {
    pcm.resize(done / sizeof(std::int16_t));
    std::memcpy(pcm.data(), buffer_.data(), pcm.size() * sizeof(std::int16_t));
    // Only a complete sample frame counts as sound, and this flag decides between kDone and
    // kBroken when decoding stops.
    if (pcm.size() >= static_cast<std::size_t>(channels_)) soundDecoded_ = true;
  }
  if (result == MPG123_OK || result == MPG123_NEW_FORMAT) return Step::kMore;
  // The end, or damage after some sound (played up to there); damage before any is a broken file.
  return soundDecoded_ ? Step::kDone : Step::kBroken;
}

}  // namespace platform
