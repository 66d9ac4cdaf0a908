// One audio source and the state of the sound request it plays: a single clip (maybe looping)
// or a sequence of clips with pauses and passes. A stream belongs to one group, which supplies
// the group volume and mute; the pool hands out streams that do not play. Callers hold the
// PlayingSound handle that Play returns, never the stream.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/streams/audio_request.h"
#include "audio/streams/playing_sound.h"
#include "foundation/scheduling/safe_event.h"
#include "platform/audio.h"
#include "platform/routines.h"

namespace Kedo::Audio {

class AudioStreamContainer;
class AudioSequenceStream;

class AudioStream : public std::enable_shared_from_this<AudioStream> {
 public:
  using Action = engine::Delegate<void()>;

  static constexpr const char* wrongOnCompleteSubscribe =
      "You are trying to add a listener to the OnComplete event, while the sound is in the loop. "
      "Under these conditions, the event will never be triggered.\nYou can use the Onstop event "
      "that will be triggered when sound is interrupted.\nThe subscription will still be "
      "successful if you are confident that you are doing.";

  // A stream on `src` (a pool source or the caller's), bound into the group's pool.
  static std::shared_ptr<AudioStream> Create(engine::AudioSource* src,
                                             AudioStreamContainer& container);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // Starts the request: as one clip when `firstOnly`, else as a sequence.
  PlayingSound Play(const AudioRequest& handler, bool firstOnly);

  // Own volume, unclamped; the source gets group volume × multiplier × own volume.
  void SetVolume(float volume);
  void SetMute(bool mute);
  void SetPitch(float pitch);
  // Passes of a sequence, or looping of a single clip (negative = endless).
  void SetLoops(int repetitions);
  void SetOutputMixerGroup(engine::AudioMixerGroup* group);

  float GetTimeLeft() const;
  float GetLength() const;
  bool IsSequence() const { return sequence_playing_ != nullptr; }
  bool IsPlayingClip(std::string_view clip_name, bool searchInWholeSequence) const;
  std::string GetClipName() const;
  bool IsAttachedTo(const engine::GameObject* sceneObject) const;

  // Moves the own volume to `target` over `duration` seconds (at once for 0), then calls back.
  void SetSmoothVolume(float duration, float target, Action callback = {});
  // Fades out over `fade_duration` (at most the time left of a clip that does not loop).
  void Stop(float fade_duration);
  void Stop();
  void Pause(bool pause);
  // Natural end: OnStop listeners first, then the completion listeners.
  void CompleteStream();

  // The stream exists and its source still exists.
  explicit operator bool() const { return static_cast<bool>(src_); }

  engine::AudioSource* src() const { return src_.get(); }
  AudioStreamContainer& container() const { return *container_; }
  bool playing() const { return playing_; }
  bool paused() const { return paused_; }
  bool mute_self() const { return mute_self_; }
  float volume_self() const { return volume_self_; }
  float pitch_self() const { return pitch_self_; }
  AudioSequenceStream* sequence_playing() const { return sequence_playing_.get(); }
  bool HasCompleteListeners() const { return !OnComplete_.empty(); }
  void AddOnComplete(Action action);

  // The group's changes, applied to the source.
  void ApplyGroupFactor(float group_factor);
  void ApplyGroupMute(bool group_mute);
  void ApplyOwnPitch();
  // Own pitch × time scale, for sources that follow the game's time scale.
  void FollowTimeScale();

  SafeEvent<void()> OnStop;

 private:
  AudioStream(engine::AudioSource* src, AudioStreamContainer& container);
  void StartStopMonitor();
  void StopStopMonitor();
  void StopSmoothVolume();
  bool FollowsTimeScale() const;
  engine::Coroutine SmoothVolume(float target, float duration, Action callback);
  void LogClip(std::string_view msg, bool error) const;
  friend class AudioSequenceStream;

  engine::Ref<engine::AudioSource> src_;
  AudioStreamContainer* container_;
  bool playing_ = false;
  bool paused_ = false;
  bool mute_self_ = false;
  float volume_self_ = 1.0f;
  float pitch_self_ = 1.0f;
  std::vector<Action> OnComplete_;
  std::shared_ptr<AudioSequenceStream> sequence_playing_;
  engine::RoutineHandle sequence_routine_;
  engine::RoutineHandle sound_stop_monitor_;
  engine::RoutineHandle smooth_volume_change_action_;
};

}  // namespace Kedo::Audio
