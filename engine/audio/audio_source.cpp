/*
 * Implements the audio source component as a thin layer over AudioSystem. The source keeps its
 * settings and a SourcePlayback record, while AudioSystem starts, moves and stops the voices
 * behind that record. Setters check and store a value, then call ParamsChanged so that voices
 * already playing follow it. Positions are kept in sample frames and converted to seconds only in
 * time() and SetTime().
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"

namespace engine {

NL_REGISTER_COMPONENT(AudioSource, "engine");

using detail::AudioSystem;

AudioSource::AudioSource() : playback_(std::make_unique<detail::SourcePlayback>()) {}

// AudioSystem may still list this source by raw pointer, so it has to be forgotten while playback_
// exists.
AudioSource::~AudioSource() { AudioSystem::Forget(*this); }

// A clip set from code takes precedence over the asset reference.
AudioClip* AudioSource::clip() const { return direct_ ? direct_.get() : clip_.get(); }

void AudioSource::SetClip(AudioClip* clip) {
  // Setting the current clip again leaves its playback running.
  if (clip == this->clip()) return;
  AudioSystem::Stop(*this);
  // Without this, SetClip(nullptr) would fall back to the old asset in clip().
  clip_ = AssetRef<AudioClip>();
  direct_ = clip;
}

void AudioSource::Play() { AudioSystem::Play(*this); }
void AudioSource::Stop() { AudioSystem::Stop(*this); }
void AudioSource::Pause() { AudioSystem::Pause(*this, true); }
void AudioSource::UnPause() { AudioSystem::Pause(*this, false); }

// NaN and negative scales become 0, but there is no upper limit, so a scale above 1 amplifies.
void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (!clip) {
    Debug::LogWarning("PlayOneShot was called without a clip on " + name());
    return;
  }
  AudioSystem::PlayOneShot(*this, clip->sound(),
                           std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f));
}

void AudioSource::PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume) {
  if (!clip) {
    Debug::LogWarning("PlayClipAtPoint was called without a clip");
    return;
  }
  auto* go = GameObject::Create("One shot audio");
  go->transform()->SetPosition(position);
  auto* source = go->AddComponent<AudioSource>();
  source->SetClip(clip);
  source->SetVolume(volume);
  // Makes AudioSystem::Advance destroy the temporary object once its playback has ended.
  source->destroyWhenDone_ = true;
  source->Play();
}

bool AudioSource::isPlaying() const {
  const detail::SourcePlayback& pb = *playback_;
  return !pb.paused && (pb.main || !pb.oneShots.empty());
}

bool AudioSource::isPaused() const { return playback_->paused; }

float AudioSource::time() const {
  AudioClip* c = clip();
  const detail::SourcePlayback& pb = *playback_;
  // The playing clip's own rate comes first because the position counts its frames: 22050 frames
  // at 44100 Hz are 0.5 s. With no clip at all, 1 keeps the division valid.
  const int frequency = pb.main ? pb.main->clip->frequency : (c ? c->frequency() : 1);
  return static_cast<float>(AudioSystem::Position(*this) / frequency);
}

void AudioSource::SetTime(float seconds) {
  AudioClip* c = clip();
  if (!c || std::isnan(seconds)) return;
  AudioSystem::Seek(*this, static_cast<double>(seconds) * c->frequency());
}

// Summed frame steps land a hair below whole samples; the clock means the whole one.
int AudioSource::timeSamples() const {
  // A position of 799.9999999 gives 800 here, where a plain floor would give 799.
  return static_cast<int>(std::floor(AudioSystem::Position(*this) + 1e-6));
}

void AudioSource::SetTimeSamples(int samples) { AudioSystem::Seek(*this, samples); }

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  AudioSystem::ParamsChanged(*this);
}

void AudioSource::SetPitch(float pitch) {
  // NaN would pass through std::clamp, as its comparisons are all false, so it is refused first.
  if (std::isnan(pitch)) return;
  pitch_ = std::clamp(pitch, -3.0f, 3.0f);
  AudioSystem::ParamsChanged(*this);
}

void AudioSource::SetVolume(float volume) {
  if (std::isnan(volume)) return;
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioSystem::ParamsChanged(*this);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  AudioSystem::ParamsChanged(*this);
}

void AudioSource::SetIgnoreListenerPause(bool ignore) {
  ignoreListenerPause_ = ignore;
  AudioSystem::ParamsChanged(*this);
}

void AudioSource::SetIgnoreListenerVolume(bool ignore) {
  ignoreListenerVolume_ = ignore;
  AudioSystem::ParamsChanged(*this);
}

void AudioSource::OnEnable() {
  // Each enabling starts the clip again, and since OnDisable has stopped it, playback does not
  // resume where it was.
  if (playOnAwake_ && clip()) Play();
}

// A disabled source is silent, as it would be destroyed.
void AudioSource::OnDisable() { AudioSystem::Stop(*this); }

void AudioSource::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("clip", clip_);
  v("direct", direct_);
  v("volume", volume_);
  v("pitch", pitch_);
  v("loop", loop_);
  v("mute", mute_);
  v("playOnAwake", playOnAwake_);
  v("ignoreListenerPause", ignoreListenerPause_);
  v("ignoreListenerVolume", ignoreListenerVolume_);
  v("outputAudioMixerGroup", outputAudioMixerGroup_);
}

}  // namespace engine
