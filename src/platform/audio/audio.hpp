#pragma once

// The process-wide sound output: one backend that every AudioSource plays through, chosen at
// start-up. Without a sound card OpenAL Soft's default device does not open; the game then
// runs silent on the null backend, saying so in one information line.

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.hpp"

namespace platform {

class AudioSource;

class Audio {
 public:
  enum class Mode { kDevice, kHeadless };

  /// Opens the output for a mode: kDevice tries the default device, else falls back to null; kHeadless is null.
  static AudioBackend& Open(Mode mode);
  /// Replaces the backend (tests: a loopback or a null backend they keep a pointer to).
  static AudioBackend& Use(std::unique_ptr<AudioBackend> backend);
  /// The backend in use; a null backend if none was opened.
  static AudioBackend& backend();
  /// Closes the backend (sources must be gone or will re-open a null one).
  static void Close();

  /// Sources that are active and enabled, for the audio system's per-frame sync.
  static const std::vector<AudioSource*>& sources();

 private:
  friend class AudioSource;
  static void Register(AudioSource* source);
  static void Unregister(AudioSource* source);
};

}  // namespace platform
