/*
 * Plays short interface sounds through one shared source. Enabling an instance makes it current
 * and looks up its AudioSource, which later clicks and beeps use; with no current instance, clip
 * or source, the call is silent.
 */
#include "controls/snd_player.hpp"

#include "platform/engine/game_object.hpp"

namespace game {

void SndPlayer::playClick() {
  if (SndPlayer* player = current.get()) player->clickSound();
}

void SndPlayer::playBeep() {
  if (SndPlayer* player = current.get()) player->beepSound();
}

void SndPlayer::clickSound() { PlayOnCurrent(clickClip); }

void SndPlayer::beepSound() { PlayOnCurrent(beepClip); }

void SndPlayer::PlayOnCurrent(const std::shared_ptr<const platform::AudioClip>& clip) {
  SndPlayer* player = current.get();
  if (!player || !clip) return;
  if (platform::AudioSource* source = player->audioSource.get()) source->PlayOneShot(clip);
}

void SndPlayer::OnEnable() {
  current = this;
  audioSource = GetComponent<platform::AudioSource>();
  if (audioSource && engineStartClip) audioSource->PlayOneShot(engineStartClip);
}

}  // namespace game
