#pragma once

#include <memory>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace game {

/// The interface sounds of a scene. The instance enabled last is the process-wide current
/// one; playClick() and playBeep() sound through it, so any button can confirm a press
/// without holding a reference. While no live instance is current they play nothing.
class SndPlayer : public platform::Behaviour {
 public:
  /// The most recently enabled instance (reads empty once its scene is gone).
  static inline platform::Ref<SndPlayer> current;

  platform::Ref<platform::AudioSource> audioSource;
  std::shared_ptr<const platform::AudioClip> engineStartClip;
  std::shared_ptr<const platform::AudioClip> clickClip;
  std::shared_ptr<const platform::AudioClip> beepClip;

  /// Plays the click of the current instance.
  static void playClick();
  /// Plays the beep of the current instance.
  static void playBeep();

  /// Plays this instance's click once on the current instance's sound source.
  void clickSound();
  /// Plays this instance's beep once on the current instance's sound source.
  void beepSound();

  /// Becomes current, takes its object's sound source and plays the engine-start clip once.
  void OnEnable() override;

 private:
  void PlayOnCurrent(const std::shared_ptr<const platform::AudioClip>& clip);
};

}  // namespace game
