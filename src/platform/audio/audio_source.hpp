#pragma once

// A sound source on an object: plays its clip (or an MP3 stream) with volume, pitch and loop,
// and one-shots beside it; 3D when spatialBlend is above 0 (placed at the object). Field
// changes reach the sound each frame (the audio system), or at once with Apply().

#include <memory>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/engine/behaviour.hpp"

namespace platform {

class Mp3Stream;

class AudioSource : public Behaviour {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  /// 0 is heard at the listener; above 0 the sound sits at the object in the world.
  float spatialBlend = 0.0f;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;

  ~AudioSource() override;

  /// Plays `clip` from the start (or from `time`), replacing what played.
  void Play();
  /// Plays another clip once beside the main one, at volume × volumeScale.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
  /// Holds the clip where it is.
  void Pause();
  /// Continues a held clip.
  void UnPause();
  /// Stops the clip or stream (one-shots play on).
  void Stop();
  /// Whether the clip or stream plays now (not paused, not over).
  bool isPlaying() const;
  /// Seconds into the clip.
  float time() const;
  /// Where the next Play() starts, in seconds.
  void SetTime(float seconds) { start_time_ = seconds; }
  /// Plays an MP3 stream as it arrives; it ends when the stream has ended and played out.
  void PlayStream(std::shared_ptr<Mp3Stream> stream);
  /// The stream being played, if any.
  const std::shared_ptr<Mp3Stream>& stream() const { return stream_; }

  /// Sends the fields (volume, pitch, loop, position) to the sound now.
  void Apply();
  /// Per frame (the audio system): syncs fields and feeds the stream.
  void Sync();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  VoiceSettings Settings() const;
  VoiceId Voice();

  VoiceId voice_ = 0;
  AudioBackend* voice_backend_ = nullptr;
  std::shared_ptr<Mp3Stream> stream_;
  bool stream_started_ = false;
  float start_time_ = 0.0f;
};

}  // namespace platform
