#pragma once

// Sound through OpenAL Soft: the default output device, or the loopback device that renders
// the real mix into memory on demand (deterministic and faster than real time; tests use it).

#include <map>
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.hpp"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace platform {

class OpenAlAudioBackend : public AudioBackend {
 public:
  ~OpenAlAudioBackend() override;

  /// Opens the default output device; nullptr when there is none, with one warning saying so
  /// (what ALSA and OpenAL would have printed on stderr goes into that line instead).
  static std::unique_ptr<OpenAlAudioBackend> OpenDefault();
  /// Opens a loopback device rendering stereo float at sampleRate; nullptr (with a log line) if unsupported.
  static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int sampleRate = 44100);

  const char* name() const override { return loopback_ ? "openal-loopback" : "openal"; }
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

  /// Loopback only: mixes `frames` stereo frames and returns them interleaved (left, right).
  std::vector<float> Render(int frames);
  /// The mixing rate of the device.
  int sampleRate() const { return sample_rate_; }
  /// One-shot sources alive now.
  std::size_t activeOneShots() const { return one_shots_.size(); }

 private:
  struct Voice {
    unsigned source = 0;
    std::shared_ptr<const AudioClip> clip;
    bool stream = false;
    int streamRate = 0;
    int streamChannels = 1;
    std::map<unsigned, std::size_t> streamBuffers;  // buffer → frames
    bool paused = false;
  };
  struct ClipBuffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned buffer = 0;
  };
  struct OneShot {
    unsigned source = 0;
    std::shared_ptr<const AudioClip> clip;
  };

  OpenAlAudioBackend() = default;
  bool Init(ALCdevice_struct* device, const int* attributes, bool loopback);
  unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
  void Configure(unsigned source, const VoiceSettings& s, bool withLoop);
  void ReclaimStreamBuffers(Voice& voice);
  static void Silence(Voice& voice);

  ALCdevice_struct* device_ = nullptr;
  ALCcontext_struct* context_ = nullptr;
  bool loopback_ = false;
  int sample_rate_ = 44100;
  void* render_ = nullptr;  // alcRenderSamplesSOFT
  std::map<VoiceId, Voice> voices_;
  std::map<const AudioClip*, ClipBuffer> buffers_;
  std::vector<OneShot> one_shots_;
  VoiceId next_ = 1;
};

}  // namespace platform
