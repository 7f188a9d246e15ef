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

}  // namespace platform
