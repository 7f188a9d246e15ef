// Writes the cabin's synthesized clips as 16-bit mono WAV files, exactly as the game plays
// them, so they can be listened to and looked at. For example:
//   out/release/bin/bus_sound_dump /tmp/sounds
//   sox /tmp/sounds/horn.wav -n spectrogram -o /tmp/sounds/horn.png
//   sox /tmp/sounds/wiper.wav /tmp/sounds/wiper.wav /tmp/sounds/wiper.wav /tmp/wiper3.wav   (hear the seam)

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "content/cabin_sounds.hpp"
#include "content/railway_bell.hpp"
#include "platform/audio/audio_clip.hpp"

namespace {

// Writes the low byte first whatever the host's byte order, as WAV fields need: 22050 is 0x5622
// and goes out as 22 56.
void Put16(std::ofstream& out, std::uint16_t v) {
  const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  out.write(bytes, 2);
}

// Low half first, so that together with Put16 all four bytes come out little-endian.
void Put32(std::ofstream& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

bool WriteWav(const std::filesystem::path& path, const platform::AudioClip& clip) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const auto channels = static_cast<std::uint16_t>(clip.channels);
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
  // Two bytes per 16-bit sample. The size is worked out up front because the header, which carries
  // it twice, is written before the samples.
  const auto data_bytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36. With 22050 samples the field holds 44136.
  Put32(out, 36 + data_bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, channels);
  Put32(out, rate);
  // Bytes per second, which must agree with the fields around it: 22050 Hz mono gives 44100.
  Put32(out, rate * channels * 2);
  Put16(out, static_cast<std::uint16_t>(channels * 2));
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, data_bytes);
  // The cast keeps the bit pattern, so -1 is written as FF FF.
  for (const std::int16_t s : clip.samples) Put16(out, static_cast<std::uint16_t>(s));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER  (writes FOLDER/<clip>.wav for every cabin clip)\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  // With an error code this reports failure instead of throwing, and a folder that already exists
  // is no error.
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }
  for (const std::string_view name : content::CabinClipNames()) {
    const auto samples = content::CabinSamples(name);
    const auto clip = platform::AudioClip::FromFloats(std::string(name), content::kCabinSoundRate, 1, samples);
    const std::filesystem::path path = folder / (std::string(name) + ".wav");
    // The first failure ends the run with 1; clips written before it stay in the folder.
    if (!WriteWav(path, *clip)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s  %.2f s%s\n", path.c_str(), static_cast<double>(clip->length()), content::CabinClipLoops(name) ? "  (loop)" : "");
  }
  // And the bell of the level crossings.
  constexpr int kBellRate = 22050;
  // The same rate goes to the synthesis and to the clip; if they differed, pitch and length would
  // shift.
  const auto bell = platform::AudioClip::FromFloats("ka_bell", kBellRate, 1, content::RailwayBellSamples(kBellRate));
  const std::filesystem::path bell_path = folder / "ka_bell.wav";
  if (!WriteWav(bell_path, *bell)) {
    std::fprintf(stderr, "cannot write %s\n", bell_path.c_str());
    return 1;
  }
  std::printf("%s  %.2f s  (loop)\n", bell_path.c_str(), static_cast<double>(bell->length()));
  return 0;
}
