#include "controls/cabin_sound.hpp"

#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "controls/snd_player.hpp"
#include "platform/files/assets_folder.hpp"
#include "platform/log/log.hpp"

namespace game {
namespace {

constexpr std::uintmax_t kLargestClipFile = 16u << 20;

std::uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// A 16-bit PCM WAV file, or nullptr (a file in any other form is not read).
std::shared_ptr<platform::AudioClip> ReadWav(const std::filesystem::path& path, std::string_view name) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size < 44 || size > kLargestClipFile) return nullptr;
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return nullptr;
  if (std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) return nullptr;
  int channels = 0, rate = 0, bits = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t length = Le32(&bytes[at + 4]);
    const std::size_t body = at + 8;
    if (length > bytes.size() - body) return nullptr;
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && length >= 16) {
      if (Le16(&bytes[body]) != 1) return nullptr;
      channels = Le16(&bytes[body + 2]);
      rate = static_cast<int>(Le32(&bytes[body + 4]));
      bits = Le16(&bytes[body + 14]);
    } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
      if (bits != 16 || channels < 1 || channels > 2 || rate < 8000 || rate > 192000) return nullptr;
      auto clip = std::make_shared<platform::AudioClip>();
      clip->name = std::string(name);
      clip->sampleRate = rate;
      clip->channels = channels;
      clip->samples.resize(length / 2);
      for (std::size_t i = 0; i < clip->samples.size(); ++i) {
        clip->samples[i] = static_cast<std::int16_t>(Le16(&bytes[body + i * 2]));
      }
      return clip;
    }
    at = body + length + (length & 1u);
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<const platform::AudioClip> CabinSound::Find(platform::Engine& engine, std::string_view name) {
  if (auto clip = engine.assets().Find<platform::AudioClip>(name)) return clip;
  const std::filesystem::path file = platform::AssetsFolder() / "audio" / (std::string(name) + ".wav");
  if (auto clip = ReadWav(file, name)) {
    engine.assets().Add<platform::AudioClip>(std::string(name), clip);
    return clip;
  }
  return nullptr;
}

void CabinSound::Play(platform::Engine& engine, std::string_view name) {
  // A missing file is looked for and reported once; a clip content adds later is still found.
  static std::set<std::string, std::less<>> missing;
  std::shared_ptr<const platform::AudioClip> clip = engine.assets().Find<platform::AudioClip>(name);
  if (!clip && missing.count(name)) return;
  if (!clip) clip = Find(engine, name);
  if (!clip) {
    missing.emplace(name);
    platform::Log::Warning("Cabin sound '{}' is missing (no clip of that name, no assets/audio/{}.wav); it stays silent", name, name);
    return;
  }
  SndPlayer* player = SndPlayer::current.get();
  if (platform::AudioSource* source = player ? player->audioSource.get() : nullptr) source->PlayOneShot(clip);
}

}  // namespace game
