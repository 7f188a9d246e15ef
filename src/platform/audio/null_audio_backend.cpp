/*
 * Imitates playback without producing sound. Voices live in a map, calls with an unknown id do
 * nothing or return defaults, and time moves only in Update(). Starting, pausing, resuming and
 * stopping add entries to records_. One-shots are kept apart from the voices as remaining seconds,
 * so pausing or stopping a voice leaves them running.
 */
#include "platform/audio/null_audio_backend.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

VoiceId NullAudioBackend::CreateVoice() {
  const VoiceId id = next_++;
  // The index operator inserts a default voice, which later lookups need to find.
  voices_[id];
  return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::Record(AudioRecord::Kind kind, VoiceId voice, const std::string& clip, const VoiceSettings& s) {
  records_.push_back({kind, voice, clip, s.loop, s.pitch, s.volume, s.spatial, s.position});
}

void NullAudioBackend::Play(VoiceId id, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& s, float startTime) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !clip) return;
  Voice& v = it->second;
  // Starting from a fresh Voice clears the pause flag and any stream counters left by earlier use.
  v = Voice{};
  v.clip = clip;
  v.settings = s;
  v.playing = clip->frames() > 0;
  // NaN and infinity become 0 before the clamp. A start of 5 seconds in a 3-second clip becomes 3,
  // so the next Update() ends the clip or wraps it.
  v.time = std::clamp(std::isfinite(startTime) ? startTime : 0.0f, 0.0f, clip->length());
  Record(AudioRecord::Kind::kPlay, id, clip->name, s);
}

void NullAudioBackend::PlayOneShot(VoiceId id, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& s, float volumeScale) {
  if (!clip || !voices_.count(id)) return;
  VoiceSettings shot = s;
  shot.loop = false;
  shot.volume = s.volume * volumeScale;
  const float pitch = shot.pitch > 0.0f ? shot.pitch : 1.0f;
  // The duration is fixed at the start: a 2-second clip at pitch 2 lasts 1 second, and a later
  // Apply() does not change it. A pitch of zero or below counts as 1, which also avoids dividing
  // by zero.
  if (clip->frames() > 0) one_shots_.push_back(clip->length() / pitch);
  Record(AudioRecord::Kind::kOneShot, id, clip->name, shot);
}

void NullAudioBackend::Pause(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.playing) return;
  // playing stays true during a pause, so Resume() only has to clear this flag and the position is
  // kept.
  it->second.paused = true;
  Record(AudioRecord::Kind::kPause, id, it->second.clip ? it->second.clip->name : "", it->second.settings);
}

void NullAudioBackend::Resume(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.paused) return;
  it->second.paused = false;
  Record(AudioRecord::Kind::kResume, id, it->second.clip ? it->second.clip->name : "", it->second.settings);
}

void NullAudioBackend::Stop(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  // Stopping an idle voice leaves no record, while a paused one still counts as playing here.
  // streamedFrames survives the stop and can be read until the voice is next started.
  const bool was = it->second.playing;
  it->second.playing = it->second.paused = false;
  it->second.time = 0.0f;
  it->second.pendingFrames = 0.0;
  if (was) Record(AudioRecord::Kind::kStop, id, it->second.clip ? it->second.clip->name : "", it->second.settings);
}

void NullAudioBackend::Apply(VoiceId id, const VoiceSettings& s) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.settings = s;
}

bool NullAudioBackend::IsPlaying(VoiceId id) const {
  auto it = voices_.find(id);
  return it != voices_.end() && it->second.playing && !it->second.paused;
}

float NullAudioBackend::PlaybackTime(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? 0.0f : it->second.time;
}

void NullAudioBackend::StartStream(VoiceId id, int rate, int channels, const VoiceSettings& s) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  v = Voice{};
  v.stream = true;
  v.streamRate = rate;
  // At least one channel, because QueueStream() divides by this number.
  v.streamChannels = std::max(1, channels);
  v.settings = s;
  v.playing = true;
  Record(AudioRecord::Kind::kStream, id, "", s);
}

void NullAudioBackend::QueueStream(VoiceId id, std::span<const std::int16_t> samples) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.stream) return;
  // Samples are interleaved, so 4096 stereo samples are 2048 frames.
  const std::size_t frames = samples.size() / static_cast<std::size_t>(it->second.streamChannels);
  it->second.pendingFrames += static_cast<double>(frames);
  it->second.streamedFrames += frames;
  if (frames > 0) it->second.playing = true;
}

std::size_t NullAudioBackend::PendingStreamFrames(VoiceId id) const {
  auto it = voices_.find(id);
  // Rounding up reports a remaining 0.25 frame as 1, so 0 means that the queue is truly empty.
  // AudioSource::Sync() waits for that 0 before it ends a stream.
  return it == voices_.end() ? 0 : static_cast<std::size_t>(std::ceil(it->second.pendingFrames));
}

std::size_t NullAudioBackend::StreamedFrames(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? 0 : it->second.streamedFrames;
}

VoiceSettings NullAudioBackend::SettingsOf(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? VoiceSettings{} : it->second.settings;
}

void NullAudioBackend::SetListener(const Vec3& position, const Quat&) { listener_ = position; }

void NullAudioBackend::Update(float dt) {
  if (!std::isfinite(dt) || dt <= 0.0f) return;
  for (float& left : one_shots_) left -= dt;
  std::erase_if(one_shots_, [](float left) { return left <= 0.0f; });
  for (auto& [id, v] : voices_) {
    if (!v.playing || v.paused) continue;
    // A negative pitch stands still instead of running backwards.
    const float pitch = std::max(v.settings.pitch, 0.0f);
    if (v.stream) {
      // A step of 0.02 seconds at 48000 Hz and pitch 1.5 uses up 1440 frames. An empty queue does
      // not end the stream: the voice goes on playing, since more chunks may come, until Stop() is
      // called.
      v.pendingFrames = std::max(0.0, v.pendingFrames - static_cast<double>(dt) * v.streamRate * pitch);
      v.time += dt * pitch;
      continue;
    }
    const float length = v.clip ? v.clip->length() : 0.0f;
    v.time += dt * pitch;
    if (v.time >= length) {
      if (v.settings.loop && length > 0.0f) {
        // Keeps the overshoot when looping: a 3-second clip at 2.9 that advances by 0.5 continues
        // at 0.4. The length check above keeps fmod from dividing by zero.
        v.time = std::fmod(v.time, length);
      } else {
        v.playing = false;
        v.time = 0.0f;
      }
    }
  }
}

}  // namespace platform
