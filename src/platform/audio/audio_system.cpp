/*
 * Runs the audio work of a frame and holds sources while the game is paused or away. Draw() runs
 * posted work first, so PCM delivered there can be queued by Sync() in the same frame, and it
 * updates the backend after all sources have been synced. held_ and away_ keep the two reasons for
 * holding apart, and each list is emptied once its reason ends.
 */
#include "platform/audio/audio_system.hpp"

#include "platform/audio/audio.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/main_thread_queue.hpp"
#include "platform/engine/engine.hpp"

namespace platform {

void AudioSystem::Draw() {
  MainThreadQueue::Main().RunPending();
  AudioBackend& backend = Audio::backend();
  if (auto* listener = engine_.FindObjectOfType<AudioListener>(); listener && listener->enabled()) {
    backend.SetListener(listener->transform().position(), listener->transform().rotation());
  }
  // Copy: syncing may end a stream, never add sources, but be safe against changes.
  const auto sources = Audio::sources();
  for (AudioSource* source : sources) source->Sync();
  backend.Update(engine_.time().unscaledDeltaTime);
}

void AudioSystem::Paused(bool paused) {
  if (paused) {
    for (AudioSource* source : Audio::sources()) {
      if (!source->isPlaying()) continue;
      source->Pause();
      held_.emplace_back(source);
    }
    return;
  }
  for (const Ref<AudioSource>& source : held_) {
    if (source) source->UnPause();
  }
  held_.clear();
}

void AudioSystem::OnAppEvent(AppEvent event) {
  if (event == AppEvent::FocusLost || event == AppEvent::Background) {
    for (AudioSource* source : Audio::sources()) {
      if (!source->isPlaying()) continue;
      source->Pause();
      away_.emplace_back(source);
    }
  } else if (event == AppEvent::FocusGained || event == AppEvent::Foreground) {
    for (const Ref<AudioSource>& source : away_) {
      if (!source) continue;
      // A game paused while away keeps its sounds until it resumes.
      if (engine_.paused()) held_.push_back(source);
      else source->UnPause();
    }
    away_.clear();
  }
}

}  // namespace platform
