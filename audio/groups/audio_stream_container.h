// One audio group: a pool of streams (one audio source each, on the group's holder object)
// that share the group volume, the group mute, the settings' volume multiplier and the solo
// rule. Volume and mute are kept in the preference store per group.
//
//   AudioStreamContainer fx(AudioGroupSettings(false, false, 0.8f), "FX");
//   AudioStream* stream = fx.GetEmpty();          // a free pool stream, made when none is free
//   fx.SetVolume(0.5f, 2.0f, true);                // fade over 2 s of real time, stored at once
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/groups/guarded_event.h"
#include "foundation/scheduling/safe_event.h"
#include "foundation/settings/settings_types.h"
#include "platform/objects.h"
#include "platform/routines.h"

namespace Kedo::Audio {

class AudioStream;
class PlayingSound;

class AudioStreamContainer {
 public:
  static constexpr const char* settings_volume_pref = "kedogroupvolume";
  static constexpr const char* settings_muted_pref = "kedogroupmuted";

  // Asked about or told of a sound by name (nullopt: all sounds); listeners add to the counter.
  using CounterCallback = engine::Delegate<void(std::optional<std::string_view>, int&)>;
  using VolumeListener = engine::Delegate<void(float)>;
  using MuteListener = engine::Delegate<void(bool)>;

  // Reads the stored volume and mute and makes the holder object "[<name>] AudioSources".
  AudioStreamContainer(AudioGroupSettings group_settings, std::string name);
  ~AudioStreamContainer();
  AudioStreamContainer(const AudioStreamContainer&) = delete;
  AudioStreamContainer& operator=(const AudioStreamContainer&) = delete;

  // Stops every stream that plays `snd_name` anywhere in its sequence; the count, after the
  // OnStopSound listeners have added to it. An empty name returns 0 at once.
  int StopSound(std::string_view snd_name, float fade_duration);
  // Stops every stream of the group.
  void StopSounds(float fade_duration);
  void Release() { StopSounds(0.0f); }

  bool IsSoundPlaying(std::string_view snd_name, bool searchInWholeSequence);
  bool IsSoundPlayingAny();
  // The first stream that plays the clip anywhere in its sequence, as a handle; an empty
  // handle when none does.
  PlayingSound GetPlaying(std::string_view snd_name);
  // One handle per playing stream, in pool order.
  std::vector<PlayingSound> GetAllPlaying();

  // A free stream on the holder object; a new one when every pool stream is busy.
  AudioStream* GetEmpty();
  // The solo rule, just before a new sound starts in the group.
  void OnPrepareNewSound();
  // Called by the streams themselves.
  void BindStream(std::shared_ptr<AudioStream> stream);
  void UnbindStream(const AudioStream* stream);

  void Mute(bool param, bool save_prefs);
  bool IsMuted() const { return mute_; }

  float Volume() const { return volume_; }
  void SetVolume(float value) { SetVolume(value, false); }
  void SetVolume(float volume, bool save_prefs);
  // A fade of the group volume over `duration` seconds of real time, five steps a second.
  void SetVolume(float volume, float duration, bool save_prefs);
  float VolumeMultiplierForStreams() const { return volume_ * group_settings_.volume_multiplier; }
  bool IsMusicLike() const { return group_settings_.isMusicLike; }

  bool Solo() const { return solo_playing_; }
  void SetSolo(bool solo) { solo_playing_ = solo; }
  bool HandleTimeScale() const { return handle_time_scale_; }
  void SetHandleTimeScale(bool handle);

  void AddOnSoundPlayingRequest(CounterCallback listener);
  void RemoveOnSoundPlayingRequest(const CounterCallback& listener);
  void AddOnStopSound(CounterCallback listener);
  void RemoveOnStopSound(const CounterCallback& listener);
  void AddOnGroupVolumeChanged(VolumeListener listener);
  void RemoveOnGroupVolumeChanged(const VolumeListener& listener);
  void AddOnGroupMuted(MuteListener listener) { OnGroupMuted += std::move(listener); }
  void RemoveOnGroupMuted(const MuteListener& listener) { OnGroupMuted -= listener; }

  const std::string& stream_type_name() const { return stream_type_name_; }
  const AudioGroupSettings& group_settings() const { return group_settings_; }
  engine::GameObject* src_parent() const { return src_parent_.get(); }
  // The pool in creation order.
  const std::vector<std::shared_ptr<AudioStream>>& elements() const { return elements_; }
  bool IsFading() const { return static_cast<bool>(fadeVolumeAction_); }

  SafeEvent<void(bool)> OnGroupMuted;

 private:
  // Walks the pool as it is now; streams that leave it meanwhile are still visited.
  template <class Visit>
  void ForEachStream(Visit&& visit);
  void ApplyVolumeToStreams();
  void InvokeVolumeChanged();
  void InvokeCounter(const GuardedEvent<std::optional<std::string_view>, int&>& event,
                     std::optional<std::string_view> name, int& counter) const;
  void ReportTooManyStreams() const;
  engine::Coroutine FadeVolume(float target, float duration);
  std::string Context() const { return "Audio group " + stream_type_name_; }

  std::string stream_type_name_;
  AudioGroupSettings group_settings_;
  engine::Ref<engine::GameObject> src_parent_;
  std::vector<std::shared_ptr<AudioStream>> elements_;
  std::vector<std::shared_ptr<AudioStream>> walk_;  // the outermost walk's copy, kept grown
  int walking_ = 0;
  float volume_ = 1.0f;
  bool handle_time_scale_ = false;
  bool mute_ = false;
  bool solo_playing_ = false;
  engine::RoutineHandle fadeVolumeAction_;
  GuardedEvent<std::optional<std::string_view>, int&> OnSoundPlayingRequest;
  GuardedEvent<std::optional<std::string_view>, int&> OnStopSound;
  GuardedEvent<float> OnGroupVolumeChanged;
};

}  // namespace Kedo::Audio
