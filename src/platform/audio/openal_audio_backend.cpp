/*
 * Plays sound by driving OpenAL sources. One of the two open functions makes the device and hands
 * it to Init, which makes the context the other calls work in. A voice keeps one source for its
 * whole life, while a one-shot gets a source of its own that ends with the sound. Clip samples are
 * uploaded once into buffers shared by everything that plays the clip; streams queue buffers of
 * their own instead. Update has to run regularly, as it frees finished one-shots, played stream
 * buffers and the buffers of clips that are gone.
 */
#include "platform/audio/openal_audio_backend.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/sound_library_messages.hpp"
#include "platform/log/log.hpp"

namespace platform {
namespace {

constexpr std::size_t kMaxOneShots = 64;

// The world is y up, z forward; OpenAL looks down -z.
void ToAl(const Vec3& v, float out[3]) {
  // Flipping z turns one handedness into the other: (1, 2, 3) becomes (1, 2, -3). Positions and
  // directions must both pass through here, or left and right would no longer agree.
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

// NaN and infinity give the fallback instead of a limit, so an infinite volume becomes silence,
// while a volume of 1.5 is clamped to 1.
float Safe(float v, float fallback, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }

ALenum FormatOf(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenDefault() {
  ALCdevice* device = nullptr;
  {
    // Must exist before alcOpenDevice, the call whose messages it catches; it ends with this
    // block, on the failure path too.
    const SoundLibraryMessages quiet;
    device = alcOpenDevice(nullptr);
    if (!device) {
      const std::string why = quiet.Summary();
      Log::Warning("No sound device could be opened; sound is off{}", why.empty() ? "" : " (" + why + ")");
      return nullptr;
    }
  }
  std::unique_ptr<OpenAlAudioBackend> backend(new OpenAlAudioBackend());
  // Init closes the device itself when it fails, so there is nothing to release here.
  if (!backend->Init(device, nullptr, false)) return nullptr;
  return backend;
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int sampleRate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    Log::Warning("OpenAL has no loopback device (ALC_SOFT_loopback missing)");
    return nullptr;
  }
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  void* render = reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !supported || !render) {
    Log::Warning("OpenAL loopback functions are missing");
    return nullptr;
  }
  ALCdevice* device = open(nullptr);
  if (!device) {
    Log::Warning("OpenAL loopback device could not be opened");
    return nullptr;
  }
  if (!supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    Log::Warning("OpenAL loopback cannot render stereo float at {} Hz", sampleRate);
    alcCloseDevice(device);
    return nullptr;
  }
  // A zero-terminated list of key and value pairs. Render sizes its output for this format, two
  // floats per frame, so the two must change together.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
  std::unique_ptr<OpenAlAudioBackend> backend(new OpenAlAudioBackend());
  backend->render_ = render;
  backend->sample_rate_ = sampleRate;
  if (!backend->Init(device, attributes, true)) return nullptr;
  return backend;
}

bool OpenAlAudioBackend::Init(ALCdevice* device, const int* attributes, bool loopback) {
  device_ = device;
  loopback_ = loopback;
  context_ = alcCreateContext(device, attributes);
  if (!context_ || !alcMakeContextCurrent(context_)) {
    Log::Warning("OpenAL context could not be created");
    if (context_) alcDestroyContext(context_);
    alcCloseDevice(device_);
    // With context_ null the destructor returns early and doesn't close the device a second time.
    context_ = nullptr;
    device_ = nullptr;
    return false;
  }
  // A real device may mix at a rate of its own choosing, so it is asked; a loopback device keeps
  // the rate OpenLoopback stored.
  if (!loopback) {
    ALCint rate = 0;
    alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate);
    if (rate > 0) sample_rate_ = rate;
  }
  // Gain falls as reference distance over distance: with a reference of 1, a source 4 away plays
  // at 0.25. Beyond the maximum distance the gain stops falling; it does not drop to zero.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return true;
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
  if (!context_) return;
  // AL calls act on the current context, so it is made current first. Sources go before the
  // buffers they use, then the context, then the device.
  alcMakeContextCurrent(context_);
  for (auto& [id, v] : voices_) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
    for (auto& [buffer, frames] : v.streamBuffers) alDeleteBuffers(1, &buffer);
  }
  for (OneShot& s : one_shots_) {
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, 0);
    alDeleteSources(1, &s.source);
  }
  for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

// Returns the clip's buffer, uploading it on first use, or 0 when the clip is null, empty or
// refused by OpenAL. The cache is keyed by address and holds only a weak reference, so it never
// keeps a clip alive.
unsigned OpenAlAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip || clip->frames() == 0) return 0;
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    if (it->second.clip.lock() == clip) return it->second.buffer;
    alDeleteBuffers(1, &it->second.buffer);  // another clip now lives at that address
    buffers_.erase(it);
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, FormatOf(clip->channels), clip->samples.data(),
               static_cast<ALsizei>(clip->frames() * static_cast<std::size_t>(clip->channels) * sizeof(std::int16_t)), clip->sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    Log::Warning("Audio clip {} could not be loaded into OpenAL", clip->name);
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_[clip.get()] = {clip, buffer};
  return buffer;
}

void OpenAlAudioBackend::Configure(unsigned source, const VoiceSettings& s, bool withLoop) {
  alSourcef(source, AL_GAIN, Safe(s.volume, 0.0f, 0.0f, 1.0f));
  alSourcef(source, AL_PITCH, Safe(s.pitch, 1.0f, 0.01f, 8.0f));
  if (withLoop) alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
  float p[3] = {0.0f, 0.0f, 0.0f};
  // A sound that isn't spatial sits at the origin relative to the listener, so it follows the
  // listener and distance never weakens it.
  if (s.spatial) {
    const Vec3 position(Safe(s.position.x, 0, -1e6f, 1e6f), Safe(s.position.y, 0, -1e6f, 1e6f), Safe(s.position.z, 0, -1e6f, 1e6f));
    ToAl(position, p);
  }
  alSourcei(source, AL_SOURCE_RELATIVE, s.spatial ? AL_FALSE : AL_TRUE);
  alSourcefv(source, AL_POSITION, p);
  alSourcef(source, AL_REFERENCE_DISTANCE, Safe(s.minDistance, 1.0f, 0.01f, 1e6f));
  alSourcef(source, AL_MAX_DISTANCE, Safe(s.maxDistance, 500.0f, 0.01f, 1e6f));
}

VoiceId OpenAlAudioBackend::CreateVoice() {
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    Log::Warning("OpenAL has no free source");
    source = 0;
  }
  // The voice is registered even without a source. Its id stays valid: playing, pausing and
  // streaming on it do nothing, but PlayOneShot still works since it makes its own source.
  const VoiceId id = next_++;
  voices_[id].source = source;
  return id;
}

// One-shots started through this voice are not stopped; they sound to their end.
void OpenAlAudioBackend::DestroyVoice(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  if (v.source) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
  }
  for (auto& [buffer, frames] : v.streamBuffers) alDeleteBuffers(1, &buffer);
  voices_.erase(it);
}

// Stops a voice and lets go of its buffers, before it plays something new.
void OpenAlAudioBackend::Silence(Voice& v) {
  // Stopping and detaching come first because OpenAL refuses to delete a buffer that a source
  // still uses.
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, 0);
  for (auto& [buffer, frames] : v.streamBuffers) alDeleteBuffers(1, &buffer);
  v.streamBuffers.clear();
}

void OpenAlAudioBackend::Play(VoiceId id, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& s, float startTime) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.source) return;
  Voice& v = it->second;
  Silence(v);
  v.stream = false;
  v.paused = false;
  const ALuint buffer = BufferFor(clip);
  // Holding the clip keeps Update from deleting its buffer while the source uses it. A clip
  // without a buffer just leaves the voice silent.
  v.clip = clip;
  if (!buffer) return;
  alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
  Configure(v.source, s, true);
  // An offset set on a source that isn't playing takes effect when it starts, hence before
  // alSourcePlay.
  if (std::isfinite(startTime) && startTime > 0.0f) alSourcef(v.source, AL_SEC_OFFSET, std::min(startTime, clip->length()));
  alSourcePlay(v.source);
}

void OpenAlAudioBackend::PlayOneShot(VoiceId id, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& s, float volumeScale) {
  if (!voices_.count(id)) return;
  const ALuint buffer = BufferFor(clip);
  if (!buffer) return;
  // New shots are appended and Update keeps their order, so the front is the oldest.
  if (one_shots_.size() >= kMaxOneShots) {
    // The oldest gives way.
    alSourceStop(one_shots_.front().source);
    alSourcei(one_shots_.front().source, AL_BUFFER, 0);
    alDeleteSources(1, &one_shots_.front().source);
    one_shots_.erase(one_shots_.begin());
  }
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return;
  VoiceSettings shot = s;
  shot.loop = false;
  // Volume 0.8 with scale 0.5 gives 0.4; a product above 1 is clamped in Configure. The shot works
  // on a copy, so a later Apply on the voice doesn't reach it.
  shot.volume = s.volume * (std::isfinite(volumeScale) ? volumeScale : 0.0f);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  Configure(source, shot, true);
  alSourcePlay(source);
  one_shots_.push_back({source, clip});
}

void OpenAlAudioBackend::Pause(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.source) return;
  ALint state = 0;
  alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) return;
  alSourcePause(it->second.source);
  it->second.paused = true;
}

void OpenAlAudioBackend::Resume(VoiceId id) {
  auto it = voices_.find(id);
  // Only a voice that Pause really paused goes on; alSourcePlay on a stopped source would start it
  // from the beginning.
  if (it == voices_.end() || !it->second.paused) return;
  alSourcePlay(it->second.source);
  it->second.paused = false;
}

void OpenAlAudioBackend::Stop(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.source) return;
  alSourceStop(it->second.source);
  it->second.paused = false;
  // A stopped source counts all its queued buffers as processed, so this empties the queue. The
  // voice remains a stream, and the next QueueStream starts it again.
  if (it->second.stream) ReclaimStreamBuffers(it->second);
}

void OpenAlAudioBackend::Apply(VoiceId id, const VoiceSettings& s) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.source) return;
  // Looping stays off for streams: a looping source never reports buffers as processed, so none
  // could be reclaimed.
  Configure(it->second.source, s, !it->second.stream);
}

bool OpenAlAudioBackend::IsPlaying(VoiceId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.source) return false;
  ALint state = 0;
  alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

// For a stream this is the position within the buffers still queued, not the time since the start;
// it falls back when played buffers are reclaimed.
float OpenAlAudioBackend::PlaybackTime(VoiceId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.source) return 0.0f;
  ALfloat seconds = 0.0f;
  alGetSourcef(it->second.source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

// Only prepares the voice; the first QueueStream starts the sound.
void OpenAlAudioBackend::StartStream(VoiceId id, int rate, int channels, const VoiceSettings& s) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.source) return;
  Voice& v = it->second;
  Silence(v);
  v.clip.reset();
  v.stream = true;
  v.paused = false;
  v.streamRate = rate;
  v.streamChannels = channels == 2 ? 2 : 1;
  Configure(v.source, s, false);
  alSourcei(v.source, AL_LOOPING, AL_FALSE);
}

void OpenAlAudioBackend::QueueStream(VoiceId id, std::span<const std::int16_t> samples) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.stream || !it->second.source) return;
  Voice& v = it->second;
  // Samples that don't fill a whole frame are dropped: 2049 stereo samples make 1024 frames.
  const std::size_t frames = samples.size() / static_cast<std::size_t>(v.streamChannels);
  if (frames == 0) return;
  // Played buffers must leave before a restart, since alSourcePlay on a source that ran dry begins
  // at the head of the queue and would repeat them.
  ReclaimStreamBuffers(v);
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, FormatOf(v.streamChannels), samples.data(),
               static_cast<ALsizei>(frames * static_cast<std::size_t>(v.streamChannels) * sizeof(std::int16_t)), v.streamRate);
  alSourceQueueBuffers(v.source, 1, &buffer);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return;
  }
  v.streamBuffers[buffer] = frames;
  ALint state = 0;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING && !v.paused) alSourcePlay(v.source);  // start, or restart after running dry
}

void OpenAlAudioBackend::ReclaimStreamBuffers(Voice& v) {
  ALint processed = 0;
  alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(v.source, 1, &buffer);
    // Keeps the map equal to the source's queue, which PendingStreamFrames adds up.
    v.streamBuffers.erase(buffer);
    alDeleteBuffers(1, &buffer);
  }
}

std::size_t OpenAlAudioBackend::PendingStreamFrames(VoiceId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.stream) return 0;
  const Voice& v = it->second;
  std::size_t total = 0;
  for (const auto& [buffer, frames] : v.streamBuffers) total += frames;
  ALint offset = 0;
  alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
  ALint processed = 0;
  alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
  // Processed buffers are played but still counted until reclaimed; estimate them as played.
  std::size_t played = static_cast<std::size_t>(std::max(offset, 0));
  if (processed > 0) {
    ALint queued = 0;
    alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
    // A source that ran dry reports offset 0, which would make the whole queue look unplayed.
    if (processed == queued) return 0;
  }
  return total > played ? total - played : 0;
}

void OpenAlAudioBackend::SetListener(const Vec3& position, const Quat& rotation) {
  float p[3];
  ToAl(position, p);
  alListenerfv(AL_POSITION, p);
  float at[3], up[3];
  ToAl(rotation * Vec3(0, 0, 1), at);
  ToAl(rotation * Vec3(0, 1, 0), up);
  const float orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
  alListenerfv(AL_ORIENTATION, orientation);
}

// The time step is unused; OpenAL keeps its own clock. One-shots go first, so a clip held only by
// a finished one can lose its buffer in the same pass.
void OpenAlAudioBackend::Update(float) {
  std::erase_if(one_shots_, [](OneShot& s) {
    ALint state = 0;
    alGetSourcei(s.source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return false;
    alSourcei(s.source, AL_BUFFER, 0);
    alDeleteSources(1, &s.source);
    return true;
  });
  for (auto& [id, v] : voices_) {
    if (v.stream) ReclaimStreamBuffers(v);
  }
  // Buffers of clips nobody holds any more.
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    // Voices and one-shots share ownership of their clip, so an expired clip's buffer is attached
    // to no source.
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<float> OpenAlAudioBackend::Render(int frames) {
  std::vector<float> out;
  if (!loopback_ || frames <= 0) return out;
  out.resize(static_cast<std::size_t>(frames) * 2);
  // Each call moves the loopback mix on by that many frames: 4410 at 44100 Hz is 0.1 seconds,
  // returned as 8820 floats.
  reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_)(device_, out.data(), frames);
  return out;
}

}  // namespace platform
