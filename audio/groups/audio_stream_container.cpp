/*
 * Runs one audio group: it keeps a pool of streams, hands out idle ones and applies the group's
 * mute, volume and fades to them. The constructor restores volume and mute from the preferences;
 * later changes reach the streams first and the listeners after them. Stop calls and playing
 * queries look at the pool, then let listeners take part through a counter passed by reference.
 * Walks that stop streams run over a copied list, because stopping can change the pool.
 */
#include "audio/groups/audio_stream_container.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "audio/streams/audio_stream.h"
#include "audio/streams/playing_sound.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/scheduling/coroutine_handler.h"
#include "foundation/scheduling/next_frame_call.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/math/mathf.h"
#include "platform/prefs.h"

namespace Kedo::Audio {

namespace {
// In the editor a pool this big hints at sounds that are started and never end.
constexpr size_t kManyStreams = 16;
// A group fade steps five times a second.
constexpr float kFadeStep = 0.2f;

// The shortest text that reads back as the same float, with a point: "0.5", "2".
std::string FloatText(float value) {
  // std::to_chars writes no terminating zero, so the string is cut at result.ptr. The shortest
  // form of a float fits well within 32 characters.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof(text), value);
  return std::string(text, result.ptr);
}
}  // namespace

AudioStreamContainer::AudioStreamContainer(AudioGroupSettings group_settings, std::string name)
    : stream_type_name_(std::move(name)),
      group_settings_(group_settings),
      solo_playing_(group_settings.isSoloGroup) {
  // The group's name is part of both keys. Without saved values the group starts at volume 1 and
  // not muted.
  volume_ = engine::Prefs::GetFloat(settings_volume_pref + stream_type_name_, 1.0f);
  mute_ = engine::Prefs::GetInt(settings_muted_pref + stream_type_name_, 0) == 1;
  engine::GameObject* holder =
      engine::GameObject::Create("[" + stream_type_name_ + "] AudioSources");
  // The pooled sources sit on this object, so it has to survive a scene change.
  engine::Object::DontDestroyOnLoad(holder);
  src_parent_ = holder;
}

AudioStreamContainer::~AudioStreamContainer() {
  // The fade routine refers to this group.
  if (fadeVolumeAction_ && !fadeVolumeAction_.isDone()) CoroutineHandler::Stop(fadeVolumeAction_);
}

template <class Visit>
void AudioStreamContainer::ForEachStream(Visit&& visit) {
  // A stream on a caller's source leaves the pool when it stops, so walk a copy. The outermost
  // walk reuses one grown list; a walk started from a listener during it takes its own.
  std::vector<std::shared_ptr<AudioStream>> nested;
  std::vector<std::shared_ptr<AudioStream>>& list = walking_ == 0 ? walk_ : nested;
  // The copied shared pointers keep a stream alive while it is visited, even if the visit removes
  // it from the pool.
  list.assign(elements_.begin(), elements_.end());
  ++walking_;
  for (const std::shared_ptr<AudioStream>& stream : list) visit(*stream);
  --walking_;
  // Drops the references, so a stream that left the pool is not held until the next walk; the list
  // keeps its capacity.
  list.clear();
}

// ---- Stopping --------------------------------------------------------------------------------

int AudioStreamContainer::StopSound(std::string_view snd_name, float fade_duration) {
  if (snd_name.empty()) return 0;
  KedoDebugExtensions::Log(KedoDebug::Audio, "StopSound " + std::string(snd_name) + " with fade " +
                                                 FloatText(fade_duration));
  int counter = 0;
  ForEachStream([&](AudioStream& stream) {
    // A sequence matches on any of its clips, so stopping "b" also stops a playing "a", "b".
    if (!stream.IsPlayingClip(snd_name, true)) return;
    stream.Stop(fade_duration);
    ++counter;
  });
  // Listeners may change the counter, and the result is whatever they leave in it.
  InvokeCounter(OnStopSound, snd_name, counter);
  return counter;
}

void AudioStreamContainer::StopSounds(float fade_duration) {
  // Taken before the walk, which can shrink the pool. It counts the pool's streams whether they
  // play or not.
  int counter = static_cast<int>(elements_.size());
  ForEachStream([&](AudioStream& stream) { stream.Stop(fade_duration); });
  InvokeCounter(OnStopSound, std::nullopt, counter);
}

void AudioStreamContainer::OnPrepareNewSound() {
  if (!solo_playing_) return;
  int counter = static_cast<int>(elements_.size());
  ForEachStream([&](AudioStream& stream) {
    if (stream.HasCompleteListeners()) {
      // A stream with completion listeners plays on beside the new sound and is not counted: of
      // three streams with one such, listeners are told 2.
      --counter;
      KedoDebugExtensions::Error(KedoDebug::Audio, "[" + stream_type_name_ + "] Sound " +
                                                       stream.GetClipName() +
                                                       " cannot be stopped due to SOLO playback, "
                                                       "as it has listeners for OnComplete.");
      return;
    }
    stream.Stop(0.0f);
  });
  InvokeCounter(OnStopSound, std::nullopt, counter);
}

// ---- Queries ---------------------------------------------------------------------------------

bool AudioStreamContainer::IsSoundPlaying(std::string_view snd_name, bool searchInWholeSequence) {
  if (snd_name.empty()) return false;
  for (const auto& stream : elements_) {
    if (stream->IsPlayingClip(snd_name, searchInWholeSequence)) return true;
  }
  // Listeners are asked only when the pool has no match; a counter above zero is their yes.
  int counter = 0;
  InvokeCounter(OnSoundPlayingRequest, snd_name, counter);
  return counter > 0;
}

bool AudioStreamContainer::IsSoundPlayingAny() {
  for (const auto& stream : elements_) {
    if (stream->playing()) return true;
  }
  int counter = 0;
  // An empty name asks about any sound at all.
  InvokeCounter(OnSoundPlayingRequest, std::nullopt, counter);
  return counter > 0;
}

PlayingSound AudioStreamContainer::GetPlaying(std::string_view snd_name) {
  if (snd_name.empty()) return PlayingSound();
  for (const auto& stream : elements_) {
    // The first match in pool order wins when several streams play the clip.
    if (stream->IsPlayingClip(snd_name, true)) return PlayingSound(stream);
  }
  return PlayingSound();
}

std::vector<PlayingSound> AudioStreamContainer::GetAllPlaying() {
  std::vector<PlayingSound> sounds;
  for (const auto& stream : elements_) {
    if (stream->playing()) sounds.emplace_back(stream);
  }
  return sounds;
}

// ---- The pool --------------------------------------------------------------------------------

AudioStream* AudioStreamContainer::GetEmpty() {
  engine::GameObject* holder = src_parent_.get();
  for (const auto& stream : elements_) {
    // A stream on a caller's source is passed over even when idle, since only sources on the
    // group's holder may be reused.
    if (!stream->playing() && stream->IsAttachedTo(holder)) return stream.get();
  }
  KedoDebugExtensions::Log(KedoDebug::Audio, "Creating new stream on group " + stream_type_name_);
  // The size is tested before the new stream is added, so the report first comes when a
  // seventeenth is needed.
  if (engine::Application::isEditor() && elements_.size() >= kManyStreams) ReportTooManyStreams();
  if (!holder) {
    // The holder was destroyed by hand; a new one keeps the group playing.
    holder = engine::GameObject::Create("[" + stream_type_name_ + "] AudioSources");
    engine::Object::DontDestroyOnLoad(holder);
    src_parent_ = holder;
  }
  // The shared pointer from Create is dropped at once, so the raw pointer relies on the pool
  // holding the stream.
  return AudioStream::Create(holder->AddComponent<engine::AudioSource>(), *this).get();
}

void AudioStreamContainer::ReportTooManyStreams() const {
  std::string text = "Too many [" + std::to_string(elements_.size()) +
                     "] sound streams are created for " + stream_type_name_ +
                     " group.\nIt is recommended to take measures to reduce their number.\n"
                     "List active streams now:\n";
  for (size_t i = 0; i < elements_.size(); ++i) {
    const AudioStream& stream = *elements_[i];
    // Idle streams and those on callers' sources count in the total above but are not listed, so
    // the printed pool positions can have gaps.
    if (!stream.playing() || !stream.IsAttachedTo(src_parent_.get())) continue;
    text += std::to_string(i) + ". " + stream.GetClipName() + "\n";
  }
  KedoDebugExtensions::Error(KedoDebug::Audio, text);
}

void AudioStreamContainer::BindStream(std::shared_ptr<AudioStream> stream) {
  if (stream) elements_.push_back(std::move(stream));
}

void AudioStreamContainer::UnbindStream(const AudioStream* stream) {
  // Releases the pool's share; the stream is destroyed here unless a handle or a running walk
  // still holds it.
  std::erase_if(elements_, [stream](const auto& s) { return s.get() == stream; });
}

// ---- Mute, volume, fades ---------------------------------------------------------------------

void AudioStreamContainer::Mute(bool param, bool save_prefs) {
  mute_ = param;
  if (save_prefs) {
    engine::Prefs::SetInt(settings_muted_pref + stream_type_name_, param ? 1 : 0);
    NextFrameCall::SavePrefs();
  }
  // Walks the pool itself, not a copy, so ApplyGroupMute must not add or remove streams.
  for (const auto& stream : elements_) stream->ApplyGroupMute(param);
  OnGroupMuted.Invoke(param);
}

void AudioStreamContainer::SetVolume(float volume, bool save_prefs) {
  if (save_prefs) {
    engine::Prefs::SetFloat(settings_volume_pref + stream_type_name_, volume);
    NextFrameCall::SavePrefs();
  }
  // Streams get the product: a multiplier of 0.8 and a volume of 0.5 give 0.4. The preference
  // holds the plain 0.5.
  const float factor = group_settings_.volume_multiplier * volume;
  for (const auto& stream : elements_) stream->ApplyGroupFactor(factor);
  // Listeners still read the old group volume through Volume().
  OnGroupVolumeChanged.Invoke(Context(), factor);
  volume_ = volume;
}

void AudioStreamContainer::SetVolume(float volume, float duration, bool save_prefs) {
  // Also keeps a zero duration away from the division in FadeVolume.
  if (duration <= 0.0f) {
    SetVolume(volume, save_prefs);
    return;
  }
  if (save_prefs) {
    // The target is saved when the fade begins, so quitting halfway does not store an in-between
    // volume.
    engine::Prefs::SetFloat(settings_volume_pref + stream_type_name_, volume);
    NextFrameCall::SavePrefs();
  }
  // Two fades at once would pull the volume towards different targets.
  CoroutineHandler::Stop(fadeVolumeAction_);
  fadeVolumeAction_ = {};
  engine::RoutineHandle handle = CoroutineHandler::Start(FadeVolume(volume, duration));
  // A fade that is over in its first step has cleared the handle already.
  if (!handle.isDone()) fadeVolumeAction_ = std::move(handle);
}

engine::Coroutine AudioStreamContainer::FadeVolume(float target, float duration) {
  // MoveTowards below works on the clamped target, so a request for 1.5 fades to 1.
  target = engine::Mathf::Clamp01(target);
  // The step is fixed at the start: from 1 to 0 in 2 seconds it is 0.5 * 1 * 0.2 = 0.1, which
  // makes ten steps of 0.2 seconds.
  const float step = (1.0f / duration) * std::fabs(volume_ - target) * kFadeStep;
  while (true) {
    // Exact comparison works because MoveTowards returns the target itself once it is within one
    // step. A fade to the current volume ends here at once.
    if (volume_ == target) {
      fadeVolumeAction_ = {};
      co_return;
    }
    // Changed before the listeners run, so during a fade Volume() already gives them the new
    // value, unlike in SetVolume.
    volume_ = engine::Mathf::MoveTowards(volume_, target, step);
    ApplyVolumeToStreams();
    InvokeVolumeChanged();
    // Waits in real time, so a fade keeps its pace while the game's time scale is changed or zero.
    co_yield engine::Wait::Realtime(kFadeStep);
  }
}

void AudioStreamContainer::ApplyVolumeToStreams() {
  const float factor = VolumeMultiplierForStreams();
  for (const auto& stream : elements_) stream->ApplyGroupFactor(factor);
}

void AudioStreamContainer::InvokeVolumeChanged() {
  OnGroupVolumeChanged.Invoke(Context(), VolumeMultiplierForStreams());
}

void AudioStreamContainer::SetHandleTimeScale(bool handle) {
  // Set before the loop, so a stream that works out its pitch anew can find the new value.
  handle_time_scale_ = handle;
  for (const auto& stream : elements_) stream->ApplyOwnPitch();
}

// ---- Events ----------------------------------------------------------------------------------

void AudioStreamContainer::InvokeCounter(
    const GuardedEvent<std::optional<std::string_view>, int&>& event,
    std::optional<std::string_view> name, int& counter) const {
  // Without listeners the counter keeps the caller's number.
  if (event.empty()) return;
  event.Invoke(Context(), name, counter);
}

void AudioStreamContainer::AddOnSoundPlayingRequest(CounterCallback listener) {
  // The name reaches the listener as a view of the caller's text, so one that needs it later must
  // copy it.
  OnSoundPlayingRequest.Add(std::move(listener));
}
void AudioStreamContainer::RemoveOnSoundPlayingRequest(const CounterCallback& listener) {
  OnSoundPlayingRequest.Remove(listener);
}
void AudioStreamContainer::AddOnStopSound(CounterCallback listener) {
  // The counter arrives holding the group's own count, so a listener should add to it, not
  // overwrite it.
  OnStopSound.Add(std::move(listener));
}
void AudioStreamContainer::RemoveOnStopSound(const CounterCallback& listener) {
  OnStopSound.Remove(listener);
}
void AudioStreamContainer::AddOnGroupVolumeChanged(VolumeListener listener) {
  OnGroupVolumeChanged.Add(std::move(listener));
}
void AudioStreamContainer::RemoveOnGroupVolumeChanged(const VolumeListener& listener) {
  OnGroupVolumeChanged.Remove(listener);
}

}  // namespace Kedo::Audio
