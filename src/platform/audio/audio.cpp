/*
 * Holds the process's one sound backend and the list of registered sources. Whichever way a
 * backend is chosen, a null one fills any gap, so callers get a usable reference.
 */
#include "platform/audio/audio.hpp"

#include <algorithm>

#include "platform/audio/null_audio_backend.hpp"
#include "platform/audio/openal_audio_backend.hpp"
#include "platform/log/log.hpp"

namespace platform {
namespace {

// The one place the process keeps its sound output.
struct AudioState {
  std::unique_ptr<AudioBackend> backend;
  std::vector<AudioSource*> sources;
};

AudioState& State() {
  static AudioState state;
  return state;
}

}  // namespace

AudioBackend& Audio::Open(Mode mode) {
  if (mode == Mode::kDevice) {
    if (auto device = OpenAlAudioBackend::OpenDefault()) return Use(std::move(device));
  }
  return Use(std::make_unique<NullAudioBackend>());
}

AudioBackend& Audio::Use(std::unique_ptr<AudioBackend> backend) {
  // The old backend is destroyed here, so references handed out earlier become invalid.
  State().backend = std::move(backend);
  if (!State().backend) State().backend = std::make_unique<NullAudioBackend>();
  return *State().backend;
}

AudioBackend& Audio::backend() {
  if (!State().backend) State().backend = std::make_unique<NullAudioBackend>();
  return *State().backend;
}

// A later call to backend() creates a null backend; the source list is kept.
void Audio::Close() { State().backend.reset(); }

const std::vector<AudioSource*>& Audio::sources() { return State().sources; }

void Audio::Register(AudioSource* source) {
  auto& list = State().sources;
  // Registering twice leaves one entry.
  if (std::find(list.begin(), list.end(), source) == list.end()) list.push_back(source);
}

void Audio::Unregister(AudioSource* source) { std::erase(State().sources, source); }

}  // namespace platform
