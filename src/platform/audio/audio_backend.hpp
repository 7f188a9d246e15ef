#pragma once

// Where sources' sound goes: OpenAL Soft (a device, or its loopback device in tests) or the
// null backend that only records. A voice is one source's channel; one-shots ride on a
// voice's settings without taking it over. Positions are world coordinates (y up, z forward).

#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio/audio_clip.hpp"
#include "platform/math/vector.hpp"

namespace platform {

using VoiceId = std::uint32_t;

struct VoiceSettings {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  /// Placed in the world at `position`; otherwise heard at the listener.
  bool spatial = false;
  Vec3 position{0.0f};
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// "openal", "openal-loopback" or "null".
  virtual const char* name() const = 0;
  /// A new voice (never 0).
  virtual VoiceId CreateVoice() = 0;
  /// Stops and frees a voice; its one-shots play on.
  virtual void DestroyVoice(VoiceId voice) = 0;
  /// Plays a clip on the voice from startTime seconds, replacing what it played.
  virtual void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings, float startTime) = 0;
  /// Plays a clip once beside whatever the voice plays, at the voice's settings times volumeScale (never looping).
  virtual void PlayOneShot(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings, float volumeScale) = 0;
  /// Holds the voice where it is.
  virtual void Pause(VoiceId voice) = 0;
  /// Continues a held voice.
  virtual void Resume(VoiceId voice) = 0;
  /// Stops the voice's clip or stream (not its one-shots).
  virtual void Stop(VoiceId voice) = 0;
  /// Applies volume, pitch, loop and position to what the voice plays now.
  virtual void Apply(VoiceId voice, const VoiceSettings& settings) = 0;
  /// Whether the voice's clip or stream is playing (not paused, not finished).
  virtual bool IsPlaying(VoiceId voice) const = 0;
  /// Seconds into the voice's clip.
  virtual float PlaybackTime(VoiceId voice) const = 0;

  /// Turns the voice into a stream of 16-bit PCM in that format, and starts it.
  virtual void StartStream(VoiceId voice, int sampleRate, int channels, const VoiceSettings& settings) = 0;
  /// Appends PCM to the voice's stream (whole frames).
  virtual void QueueStream(VoiceId voice, std::span<const std::int16_t> samples) = 0;
  /// Sample frames queued on the stream and not yet played.
  virtual std::size_t PendingStreamFrames(VoiceId voice) const = 0;

  /// Where the listener is and which way it faces.
  virtual void SetListener(const Vec3& position, const Quat& rotation) = 0;
  /// Once per frame: frees finished one-shots and stream buffers.
  virtual void Update(float deltaSeconds) = 0;
};

}  // namespace platform
