// Sound: clips (decoded WAV or OGG files), sources that play them, and the one listener.
//
//   auto* clip = Resources::Load<AudioClip>("Sounds/NonLanguage/Button - Click");
//   auto* source = go->AddComponent<AudioSource>();
//   source->SetClip(clip);
//   source->Play();
//
// Play positions live on the main thread and advance with the frame clock (unscaled time), so
// `isPlaying()`, `time()` and the end of a clip are exact in headless runs. A software mixer
// (48 kHz stereo float) turns the same commands into sound on the audio device. Sources play in
// 2D: the position of PlayClipAtPoint places the temporary object but does not pan or fade.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/objects.h"
#include "platform/resources.h"

namespace engine {

namespace detail {
struct ClipSamples;
struct SourcePlayback;
class AudioSystem;
}  // namespace detail

// Sound, played as float samples at the file's own rate. Loaded by Resources from ".wav" or
// ".ogg"; the name is the file name without its extension. A WAV file is checked and measured
// when it loads and decoded when it is played: its samples live while a voice plays them and
// are read again for the next play, so the many voice clips of a language cost no memory until
// they sound. A long OGG file (music, loops) is kept compressed and streamed: every voice that
// plays it decodes a small window ahead of itself, sample-exact, as the whole clip would sound.
class AudioClip final : public Object {
 public:
  // A clip made in code from interleaved samples in -1..1 (frames × channels values). The
  // caller owns it (Object::DestroyImmediate).
  static AudioClip* Create(std::string name, std::vector<float> interleaved, int channels,
                           int frequency);
  ~AudioClip() override;

  // Length in seconds.
  float length() const;
  // Sample frames per second.
  int frequency() const;
  int channels() const;
  // Length in sample frames (one value per channel each).
  int samples() const;

  // The decoded samples, for code that reads them (tools, tests); playing a clip does not need
  // them. A WAV clip decodes its file here and a streamed clip its compressed bytes, each time
  // nobody holds the last result; a file that no longer decodes gives silence of the clip's
  // length, with one error line. Hold the pointer while reading the samples
  // (`for (float s : clip->data()->interleaved)` would read freed samples).
  std::shared_ptr<const detail::ClipSamples> data() const;

 private:
  struct Deferred;
  AudioClip(std::string name, std::shared_ptr<const detail::ClipSamples> data);
  AudioClip(std::string name, std::unique_ptr<Deferred> deferred);
  friend struct AudioClipLoader;
  friend class AudioSource;
  friend class detail::AudioSystem;
  // What a voice plays: the samples, or for a streamed clip its compressed bytes.
  std::shared_ptr<const detail::ClipSamples> sound() const;
  std::shared_ptr<const detail::ClipSamples> data_;  // decoded at load (short OGG, made in code)
  std::unique_ptr<Deferred> deferred_;  // decoded when played (WAV) or streamed (long OGG)
  int channels_ = 1;
  int frequency_ = 1;
  int64_t frames_ = 0;
};

// A named output group of the mixer. Sources carry it as their output; the mixer does not
// treat groups differently (there are no group effects).
class AudioMixerGroup final : public Object {
 public:
  explicit AudioMixerGroup(std::string name) : Object(std::move(name)) {}
};

// Plays one clip at a time (plus one-shots) with its own volume, pitch, loop and mute.
class AudioSource final : public Behaviour {
 public:
  AudioSource();
  ~AudioSource() override;

  AudioClip* clip() const;
  // A different clip stops what is playing.
  void SetClip(AudioClip* clip);

  // Starts the clip: from the position set while stopped, else from the start (from the end
  // with a negative pitch). Playing or paused, it starts over.
  void Play();
  // Stops the clip and the one-shots; the position goes back to 0.
  void Stop();
  // Holds the clip where it is; `isPlaying()` turns false until UnPause or Play.
  void Pause();
  void UnPause();
  // Plays `clip` once over whatever plays, without changing the source's own clip.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
  // Plays `clip` once on a temporary object at `position`, removed when the clip ends.
  static void PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume = 1.0f);

  // True while the clip or a one-shot plays, also while the listener pause holds it.
  bool isPlaying() const;
  // True after Pause() until UnPause() or Play().
  bool isPaused() const;
  // Play position of the clip in seconds / in sample frames; 0 once it stopped or ended.
  float time() const;
  void SetTime(float seconds);
  int timeSamples() const;
  void SetTimeSamples(int samples);

  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  // -3..3; a negative pitch plays backwards.
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  // 0..1.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  // Plays on through AudioListener::SetPause(true).
  bool ignoreListenerPause() const { return ignoreListenerPause_; }
  void SetIgnoreListenerPause(bool ignore);
  // Heard at its own volume whatever the listener's volume is (the sound of a third party, such
  // as an ad, which has its own mute).
  bool ignoreListenerVolume() const { return ignoreListenerVolume_; }
  void SetIgnoreListenerVolume(bool ignore);
  // Starts the clip whenever the source becomes enabled (on creation, too).
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  AudioMixerGroup* outputAudioMixerGroup() const { return outputAudioMixerGroup_.get(); }
  void SetOutputAudioMixerGroup(AudioMixerGroup* group) { outputAudioMixerGroup_ = group; }

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  friend class detail::AudioSystem;
  AssetRef<AudioClip> clip_;
  Ref<AudioClip> direct_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool ignoreListenerPause_ = false;
  bool ignoreListenerVolume_ = false;
  bool playOnAwake_ = true;
  Ref<AudioMixerGroup> outputAudioMixerGroup_;
  bool destroyWhenDone_ = false;  // the temporary object of PlayClipAtPoint
  std::unique_ptr<detail::SourcePlayback> playback_;
};

// The ears of the scene. The volume and the pause are global, as there is one listener.
class AudioListener final : public Behaviour {
 public:
  // Master volume, 0..1, applied to every source.
  static float volume();
  static void SetVolume(float volume);
  // Holds every source that does not ignore the pause: they stay "playing" and keep their
  // position until the pause is lifted.
  static bool pause();
  static void SetPause(bool pause);
  // A limiter on the whole mix: no sample leaves louder than `ceiling` (0..1; 1, the default, is
  // off). A louder moment is turned down at once and comes back over about 80 ms, so sounds that
  // happen to meet never clip or stand out.
  static float peakCeiling();
  static void SetPeakCeiling(float ceiling);
};

}  // namespace engine
