/*
 * Drives one backend voice for a clip, its one-shots or a decoded stream. The voice is created on
 * first use by Voice() and remembered with the backend that made it, so an id from a replaced
 * backend is not passed to the new one. A source is registered from OnEnable() to OnDisable(), and
 * Sync() sends its fields and moves arrived PCM from the stream to the backend.
 */
#include "platform/audio/audio_source.hpp"

#include <cmath>

#include "platform/audio/audio.hpp"
#include "platform/audio/mp3_stream.hpp"
#include "platform/engine/game_object.hpp"

namespace platform {

AudioSource::~AudioSource() {
  Audio::Unregister(this);
  // voice_backend_ may point to a replaced backend, so it is compared before it is used.
  // OnDestroy() zeroes voice_, which prevents a second destroy here.
  if (voice_ && voice_backend_ == &Audio::backend()) voice_backend_->DestroyVoice(voice_);
}

VoiceId AudioSource::Voice() {
  // A new backend (re-opened output) needs a new voice.
  if (!voice_ || voice_backend_ != &Audio::backend()) {
    voice_backend_ = &Audio::backend();
    voice_ = voice_backend_->CreateVoice();
  }
  return voice_;
}

VoiceSettings AudioSource::Settings() const {
  VoiceSettings s;
  // std::clamp would let NaN through, so non-finite values are caught first and become silence;
  // 1.7 becomes 1.0.
  s.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  s.pitch = std::isfinite(pitch) ? pitch : 1.0f;
  s.loop = loop;
  s.spatial = spatialBlend > 0.0f;
  s.position = transform().position();
  s.minDistance = minDistance;
  s.maxDistance = maxDistance;
  return s;
}

void AudioSource::Play() {
  stream_.reset();
  if (!clip) return;
  Audio::backend().Play(Voice(), clip, Settings(), start_time_);
  // The offset serves one Play(); without a clip the early return keeps it for the next.
  start_time_ = 0.0f;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  Audio::backend().PlayOneShot(Voice(), oneShot, Settings(), volumeScale);
}

void AudioSource::Pause() { Audio::backend().Pause(Voice()); }
void AudioSource::UnPause() { Audio::backend().Resume(Voice()); }

void AudioSource::Stop() {
  if (stream_) stream_->Cancel();
  stream_.reset();
  Audio::backend().Stop(Voice());
}

bool AudioSource::isPlaying() const {
  if (!voice_ || voice_backend_ != &Audio::backend()) return false;
  if (stream_ && !stream_->finished()) return true;  // still arriving
  return voice_backend_->IsPlaying(voice_);
}

float AudioSource::time() const {
  return voice_ && voice_backend_ == &Audio::backend() ? voice_backend_->PlaybackTime(voice_) : 0.0f;
}

void AudioSource::PlayStream(std::shared_ptr<Mp3Stream> stream) {
  Audio::backend().Stop(Voice());
  stream_ = std::move(stream);
  stream_started_ = false;
  Sync();
}

void AudioSource::Apply() {
  if (voice_ && voice_backend_ == &Audio::backend()) voice_backend_->Apply(voice_, Settings());
}

void AudioSource::Sync() {
  Apply();
  if (!stream_) return;
  AudioBackend& backend = Audio::backend();
  if (!stream_started_ && stream_->ready()) {
    backend.StartStream(Voice(), stream_->sampleRate(), stream_->channels(), Settings());
    stream_started_ = true;
  }
  if (stream_started_) {
    const auto pcm = stream_->TakePcm();
    if (!pcm.empty()) backend.QueueStream(Voice(), pcm);
  }
  // finished() only means that all PCM has arrived, so a started stream is kept until its queued
  // frames have drained. One that failed before its format was known has nothing to drain.
  if (stream_->finished() && (!stream_started_ || backend.PendingStreamFrames(Voice()) == 0)) {
    backend.Stop(Voice());
    stream_.reset();
  }
}

void AudioSource::OnEnable() {
  Audio::Register(this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Audio::Unregister(this);
  // Uses voice_ directly, since Voice() could create a voice just to stop it.
  if (voice_ && voice_backend_ == &Audio::backend()) voice_backend_->Stop(voice_);
  if (stream_) stream_->Cancel();
  stream_.reset();
}

void AudioSource::OnDestroy() {
  Audio::Unregister(this);
  if (voice_ && voice_backend_ == &Audio::backend()) voice_backend_->DestroyVoice(voice_);
  voice_ = 0;
}

}  // namespace platform
