// A sound request under construction: which clips, how, on which group, with which listeners.
// The facade makes one per call; the chain ends with Start (or Playing / Wait) and gives the
// sound's handle. Once the sound plays, setters that a playing sound can take go to its handle
// and the others are refused with an error.
//
//   AudioControllerBase::Play({"Good night", "||0.5", "1"}).LikeVoice().OnComplete(GoHome).Start();
//   co_yield AudioControllerBase::Play(clips).Group(StreamGroup::FX).Wait();
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/streams/audio_request.h"
#include "audio/streams/playing_sound.h"
#include "platform/audio.h"

namespace Kedo::Audio {

class AudioHandler : public AudioRequest {
 public:
  using AnimationAction = std::function<void(bool)>;

  AudioHandler() = default;
  // A request for these clips; in the editor the call stack is kept to name a request that is
  // never started.
  explicit AudioHandler(std::vector<engine::Ref<engine::AudioClip>> clips);
  // One request, one sound: a copy would start it twice or warn twice.
  AudioHandler(const AudioHandler&) = delete;
  AudioHandler& operator=(const AudioHandler&) = delete;
  AudioHandler(AudioHandler&& other) noexcept;
  AudioHandler& operator=(AudioHandler&& other) noexcept;
  ~AudioHandler();

  // ---- Builder -------------------------------------------------------------------------------
  AudioHandler& Group(int index);
  AudioHandler& LikeVoice();
  AudioHandler& LikeMusic();
  // A negative volume becomes 1.
  AudioHandler& Volume(float volume);
  AudioHandler& Loop(bool loop);
  AudioHandler& Loops(int repetitions);
  AudioHandler& Pitch(float pitch);
  AudioHandler& OnComplete(Action action);
  AudioHandler& OnStop(Action action);
  AudioHandler& IgnorePause(bool ignore_pause);
  AudioHandler& Intervals(std::optional<std::vector<float>> intervals);
  // Adds `intervals` to the pauses element by element (over the common length); with no pauses
  // yet they become the pauses.
  AudioHandler& AddIntervals(const std::vector<float>& intervals);
  AudioHandler& AllowDuplicate(bool duplicates_allowed);
  AudioHandler& MixerGroup(engine::AudioMixerGroup* mixer_group);
  AudioHandler& StartTime(float start_time);
  // A source is given to Start; this is kept for callers that name one here.
  AudioHandler& Source(engine::AudioSource* custom_source);
  AudioHandler& DisableManagedStopCall();
  AudioHandler& DisableWarning();

  AudioHandler& SetVolume(float volume = 1.0f) { return Volume(volume); }
  AudioHandler& SetLoop(bool loop = false) { return Loop(loop); }
  AudioHandler& SetPitch(float pitch = 1.0f) { return Pitch(pitch); }
  AudioHandler& SetIgnorePause(bool ignore_pause = false) { return IgnorePause(ignore_pause); }
  AudioHandler& SetIntervals(std::optional<std::vector<float>> intervals) {
    return Intervals(std::move(intervals));
  }
  AudioHandler& SetMixerGroup(engine::AudioMixerGroup* mixer_group) {
    return MixerGroup(mixer_group);
  }

  bool Loop() const { return loop; }
  float Pitch() const { return pitch; }
  float Volume() const { return volume; }

  // ---- Starting ------------------------------------------------------------------------------
  // Starts the request, on `custom_source` when one is given and exists.
  PlayingSound Start(engine::AudioSource* custom_source = nullptr);
  PlayingSound Play(engine::AudioSource* custom_source = nullptr) { return Start(custom_source); }
  // The handle, starting the request first unless it plays.
  PlayingSound Playing();
  PlayingSound Wait() { return Playing(); }
  // A voice line around a talking animation: `animation_action(true)` now and (false) when it
  // completes. Nothing (and no call) when the group is muted.
  std::optional<PlayingSound> StartPhrase(AnimationAction animation_action = {});
  // Started: the time left; else starts it and gives its stream's length (0.1 without one).
  explicit operator float();

  // While its handle holds a stream that plays.
  bool IsStarted() const { return playingSound.IsPlaying(); }

  PlayingSound playingSound;
  std::string start_call_stack;

 private:
  // Logs the refusal and tells whether the sound plays.
  bool RefusedAfterStart(std::string_view name) const;
  void RunEmptyRequestListeners();
  void DelayStopListeners();
  bool TryJoinPlayingDuplicate();
};

}  // namespace Kedo::Audio
