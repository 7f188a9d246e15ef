// A file of the music folder, on any bytes: the reader the music player's stream uses (the
// size checks, mpg123's open, scan and ID3 tags, then every chunk of sound to the end).

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/mp3_reader.hpp"
#include "platform/log/log.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::Log::SetPrintLevel(platform::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::Mp3Reader::Opened opened = platform::Mp3Reader::OpenBytes(std::span(data, size), "fuzz.mp3");
  if (!opened.reader) return 0;
  const platform::Mp3Tags& tags = opened.reader->tags();
  if (tags.title.size() > platform::kMaxTagTextBytes || tags.artist.size() > platform::kMaxTagTextBytes) __builtin_trap();
  std::vector<std::int16_t> pcm;
  while (opened.reader->Read(pcm) == platform::Mp3Reader::Step::kMore) {
  }
  return 0;
}
