/*
 * Looks a clip up by name in the asset cache and plays it through the current SndPlayer's audio
 * source.
 */
#include "controls/cabin_sound.hpp"

#include <set>
#include <string>

#include "controls/snd_player.hpp"
#include "platform/log/log.hpp"

namespace game {

std::shared_ptr<const platform::AudioClip> CabinSound::Find(platform::Engine& engine, std::string_view name) {
  return engine.assets().Find<platform::AudioClip>(name);
}

void CabinSound::Play(platform::Engine& engine, std::string_view name) {
  // A missing clip is reported once; one the content adds later is still found.
  static std::set<std::string, std::less<>> missing;
  const std::shared_ptr<const platform::AudioClip> clip = Find(engine, name);
  if (!clip) {
    // emplace gives true on a name's first insertion alone.
    if (missing.emplace(name).second) platform::Log::Warning("Cabin sound '{}' is missing; it stays silent", name);
    return;
  }
  // With no current player, or a player without a source, a found clip is dropped without a log
  // line.
  SndPlayer* player = SndPlayer::current.get();
  if (platform::AudioSource* source = player ? player->audioSource.get() : nullptr) source->PlayOneShot(clip);
}

}  // namespace game
