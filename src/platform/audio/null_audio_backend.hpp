#pragma once

// The backend of headless runs and machines without sound: plays nothing, keeps a record of
// what was played (tests read it) and runs the clocks so that clips end on time.

#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.hpp"

namespace platform {

struct AudioRecord {
  enum class Kind { kPlay, kOneShot, kPause, kResume, kStop, kStream };
  Kind kind = Kind::kPlay;
  VoiceId voice = 0;
  std::string clip;  // clip name ("" for streams and controls)
  bool loop = false;
  float pitch = 1.0f;
  float volume = 1.0f;
  bool spatial = false;
  Vec3 position{0.0f};
};

class NullAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings, float startTime) override;
  void PlayOneShot(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings, float volumeScale) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  void Apply(VoiceId voice, const VoiceSettings& settings) override;
  bool IsPlaying(VoiceId voice) const override;
  float PlaybackTime(VoiceId voice) const override;
  void StartStream(VoiceId voice, int sampleRate, int channels, const VoiceSettings& settings) override;
  void QueueStream(VoiceId voice, std::span<const std::int16_t> samples) override;
  std::size_t PendingStreamFrames(VoiceId voice) const override;
  void SetListener(const Vec3& position, const Quat& rotation) override;
  void Update(float deltaSeconds) override;

  /// Everything played, paused and stopped, in order.
  const std::vector<AudioRecord>& records() const { return records_; }
  /// Forgets the records so far.
  void ClearRecords() { records_.clear(); }
  /// The settings a voice has now (volume, pitch, loop, position).
  VoiceSettings SettingsOf(VoiceId voice) const;
  /// Sample frames queued on a voice's stream since it started.
  std::size_t StreamedFrames(VoiceId voice) const;
  /// One-shots still sounding.
  std::size_t activeOneShots() const { return one_shots_.size(); }
  Vec3 listenerPosition() const { return listener_; }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    bool playing = false;
    bool paused = false;
    float time = 0.0f;
    bool stream = false;
    int streamRate = 0;
    int streamChannels = 1;
    double pendingFrames = 0.0;
    std::size_t streamedFrames = 0;
  };
  void Record(AudioRecord::Kind kind, VoiceId voice, const std::string& clip, const VoiceSettings& s);

  std::map<VoiceId, Voice> voices_;
  std::vector<float> one_shots_;  // seconds left of each
  std::vector<AudioRecord> records_;
  VoiceId next_ = 1;
  Vec3 listener_{0.0f};
};

}  // namespace platform
