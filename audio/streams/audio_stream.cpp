/*
 * Plays one request at a time on an audio source, as a single clip or as a sequence, and combines
 * the stream's own volume, mute and pitch with those of its group. Play prepares the source, then
 * starts either a watch for the clip's end or a sequence routine; both finish in CompleteStream,
 * which calls Stop and then the completion listeners. A direct Stop drops those listeners and runs
 * only the stop listeners. The playing_ flag makes both calls do nothing on an idle stream.
 * Streams must be owned by a shared_ptr, because Play, Stop and the fades take one from
 * themselves.
 */
#include "audio/streams/audio_stream.h"

#include <cmath>
#include <utility>

#include "audio/groups/audio_stream_container.h"
#include "audio/streams/audio_sequence_stream.h"
#include "audio/streams/clip_names.h"
#include "audio/streams/wait_for_end_audio.h"
#include "foundation/diagnostics/catched_exception.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/scheduling/coroutine_handler.h"
#include "foundation/settings/kedo_settings.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/math/mathf.h"
#include "platform/time.h"

namespace Kedo::Audio {

namespace {
void StopRoutine(engine::RoutineHandle& handle) {
  // The handle is emptied before the routine is stopped, so anything reached from the stop already
  // finds no routine here.
  engine::RoutineHandle running = std::exchange(handle, {});
  if (running && !running.isDone()) CoroutineHandler::Stop(running);
}
bool Running(const engine::RoutineHandle& handle) { return handle && !handle.isDone(); }
}  // namespace

std::shared_ptr<AudioStream> AudioStream::Create(engine::AudioSource* src,
                                                 AudioStreamContainer& container) {
  // Binding needs a shared_ptr to the stream, which doesn't exist yet while the constructor runs.
  std::shared_ptr<AudioStream> stream(new AudioStream(src, container));
  container.BindStream(stream);
  return stream;
}

AudioStream::AudioStream(engine::AudioSource* src, AudioStreamContainer& container)
    : src_(src), container_(&container) {
  if (src) src->SetPlayOnAwake(false);
}

AudioStream::~AudioStream() = default;

// ---- Starting --------------------------------------------------------------------------------

PlayingSound AudioStream::Play(const AudioRequest& handler, bool firstOnly) {
  engine::AudioSource* src = src_.get();
  if (!src) {
    KedoDebugExtensions::Error(KedoDebug::Audio, "Play is called on null AudioSource");
    return PlayingSound::Empty();
  }
  StopSmoothVolume();  // a change left from an earlier sound must not reach this one
  OnComplete_ = handler.complete_action;
  // An endless sequence doesn't complete by itself unless its repeat count is changed later, so
  // the editor reports listeners that would wait in vain; playback still goes on.
  if (engine::Application::isEditor() && handler.repeats < 0 && !OnComplete_.empty()) {
    KedoDebugExtensions::Error(KedoDebug::Audio, wrongOnCompleteSubscribe);
  }
  OnStop.Clear();
  for (const Action& action : handler.stop_action) OnStop += action;

  if (src->isPlaying() || src->isPaused()) src->Stop();  // a caller's source may be busy
  // Must come before SetPitch, which reads this flag back from the source to decide whether the
  // time scale applies.
  src->SetIgnoreListenerPause(handler.ignore_pause);
  src->SetOutputAudioMixerGroup(handler.mixer_group.get());
  SetPitch(handler.pitch);
  src->SetMute(container_->IsMuted());
  // Set before any routine starts, because CompleteStream ignores a stream that isn't playing,
  // even when the sound is over in its first step.
  playing_ = true;
  paused_ = false;
  mute_self_ = false;
  SetVolume(handler.volume);

  std::shared_ptr<AudioStream> self = shared_from_this();
  if (firstOnly) {
    engine::AudioClip* clip = handler.audio_clips.empty() ? nullptr : handler.audio_clips[0].get();
    src->SetLoop(handler.loop);
    src->SetClip(clip);
    const float length = clip ? clip->length() : 0.0f;
    // An offset beyond the end wraps: 7.5 s into a 3 s clip starts at 1.5 s. A missing or
    // zero-length clip starts at 0, which also keeps fmod from dividing by zero.
    src->SetTime(handler.start_time > 0.0f && length > 0.0f ? std::fmod(handler.start_time, length)
                                                            : 0.0f);
    src->Play();
    // Without the watch nothing here completes the sound: it counts as playing until Stop is
    // called or SetLoops starts a watch.
    if (!handler.loop && handler.managed_call_stop) StartStopMonitor();
    LogClip("Play", false);
  } else {
    src->SetLoop(false);
    src->SetTime(0.0f);
    if (KedoDebugExtensions::IsEnabled(KedoDebug::Audio)) {
      std::string list = "Length = " + std::to_string(handler.audio_clips.size()) + "\n";
      for (size_t i = 0; i < handler.audio_clips.size(); ++i) {
        const engine::AudioClip* clip = handler.audio_clips[i].get();
        list += std::to_string(i) + ":\t" + (clip ? clip->name() : std::string("null")) + "\n";
      }
      KedoDebugExtensions::Log(KedoDebug::Audio, "Playing sequence " + list);
    }
    sequence_playing_ = std::make_shared<AudioSequenceStream>(self, handler);
    engine::RoutineHandle routine = CoroutineHandler::Start(sequence_playing_);
    // A sequence with nothing to play is over in its first step.
    if (playing_) sequence_routine_ = std::move(routine);
  }
  return PlayingSound(self);
}

// ---- Volume, mute, pitch, passes --------------------------------------------------------------

void AudioStream::SetVolume(float volume) {
  // The own volume is kept apart from the group's factor, so that ApplyGroupFactor can rescale it
  // later without loss. An own volume of 0.5 with a group factor of 0.4 puts 0.2 on the source.
  volume_self_ = volume;
  if (engine::AudioSource* src = src_.get()) {
    src->SetVolume(container_->VolumeMultiplierForStreams() * volume);
  }
}

void AudioStream::ApplyGroupFactor(float group_factor) {
  if (engine::AudioSource* src = src_.get()) src->SetVolume(group_factor * volume_self_);
}

void AudioStream::SetMute(bool mute) {
  // The stream's wish is remembered even while the group is muted; the source sounds only when
  // neither of them mutes it.
  mute_self_ = mute;
  if (engine::AudioSource* src = src_.get()) src->SetMute(mute || container_->IsMuted());
}

void AudioStream::ApplyGroupMute(bool group_mute) {
  if (mute_self_) return;  // muted on its own, it stays muted
  if (engine::AudioSource* src = src_.get()) src->SetMute(group_mute);
}

bool AudioStream::FollowsTimeScale() const {
  const engine::AudioSource* src = src_.get();
  return container_->HandleTimeScale() && src && !src->ignoreListenerPause();
}

void AudioStream::SetPitch(float pitch) {
  // The unscaled pitch is remembered, so repeated time scale changes don't pile up: 1.2 at time
  // scale 0.5 puts 0.6 on the source and leaves pitch_self_ at 1.2.
  pitch_self_ = pitch;
  engine::AudioSource* src = src_.get();
  if (!src) return;
  src->SetPitch(FollowsTimeScale() ? pitch * engine::Time::timeScale() : pitch);
}

void AudioStream::ApplyOwnPitch() {
  if (engine::AudioSource* src = src_.get()) src->SetPitch(pitch_self_);
}

void AudioStream::FollowTimeScale() {
  // FollowsTimeScale is true only with a live source, so src_ needs no check of its own.
  if (FollowsTimeScale()) src_->SetPitch(pitch_self_ * engine::Time::timeScale());
}

void AudioStream::SetOutputMixerGroup(engine::AudioMixerGroup* group) {
  if (engine::AudioSource* src = src_.get()) src->SetOutputAudioMixerGroup(group);
}

void AudioStream::SetLoops(int repetitions) {
  engine::AudioSource* src = src_.get();
  if (sequence_playing_) {
    if (src) src->SetLoop(false);
    // The number includes the pass now running: 2 plays one more after it, 0 or 1 ends with it,
    // and a negative number goes on endlessly.
    sequence_playing_->repeats = repetitions;
    return;
  }
  if (repetitions >= 0) {
    if (src) src->SetLoop(false);
    if (repetitions > 1) {
      LogClip(
          "Set repetitions not supported for started single play. Try set number of repetitions "
          "before Start playback.",
          true);
    }
    // Looping is off either way, so the clip ends once and must complete: without the watch a
    // refused request would keep its pool stream taken for good.
    if (playing_) StartStopMonitor();
    return;
  }
  // A looping clip has no end to wait for, so its watch is dropped; a later call with a
  // non-negative number starts one again.
  if (src) src->SetLoop(true);
  StopStopMonitor();
}

void AudioStream::AddOnComplete(Action action) {
  // Play replaces this list and Stop empties it, so a listener must be added after Play and counts
  // for that sound only.
  if (action) OnComplete_.push_back(std::move(action));
}

// ---- The end of a sound ----------------------------------------------------------------------

void AudioStream::StartStopMonitor() {
  // One watch per sound is enough; SetLoops may ask for it again while it runs.
  if (Running(sound_stop_monitor_)) return;
  std::weak_ptr<AudioStream> weak = weak_from_this();
  engine::RoutineHandle handle = CoroutineHandler::Start(
      engine::Wait::Until(std::make_shared<WaitForEndAudio>(weak)),
      [weak] {
        if (const std::shared_ptr<AudioStream> stream = weak.lock()) {
          // Forgotten before completing, so that the Stop inside CompleteStream doesn't try to
          // stop the routine that is calling it.
          stream->sound_stop_monitor_ = {};
          stream->CompleteStream();
        }
      },
      /*bindOnScene=*/false);
  if (!handle.isDone()) sound_stop_monitor_ = std::move(handle);
}

void AudioStream::StopStopMonitor() { StopRoutine(sound_stop_monitor_); }

void AudioStream::CompleteStream() {
  if (!playing_) return;
  const std::shared_ptr<AudioStream> self = shared_from_this();  // Stop may unbind it
  // Taken out before Stop, which would clear them. They run after it, once the stream is idle, so
  // a listener can start the next sound on this stream without having it stopped here.
  std::vector<Action> listeners = std::move(OnComplete_);
  OnComplete_.clear();
  LogClip("Completed", false);
  Stop();
  for (const Action& listener : listeners) {
    try {
      listener();
    } catch (...) {
      CatchedException::Log("Audio On Complete", std::current_exception());
    }
  }
}

// ---- Smooth volume and stopping --------------------------------------------------------------

void AudioStream::StopSmoothVolume() { StopRoutine(smooth_volume_change_action_); }

void AudioStream::SetSmoothVolume(float duration, float target, Action callback) {
  // At most one change runs at a time; the replaced one never calls its callback.
  StopSmoothVolume();
  if (duration > 0.0f) {
    engine::RoutineHandle handle =
        CoroutineHandler::Start(SmoothVolume(engine::Mathf::Clamp01(target), duration, callback));
    if (!handle.isDone()) smooth_volume_change_action_ = std::move(handle);
    return;
  }
  // Without a duration the target applies at once, and the callback runs before this method
  // returns.
  SetVolume(target);
  if (callback) callback();
  smooth_volume_change_action_ = {};
}

engine::Coroutine AudioStream::SmoothVolume(float target, float duration, Action callback) {
  // The frame holds the stream: a change running while the pool lets go of it still ends well.
  const std::shared_ptr<AudioStream> self = shared_from_this();
  // The speed is fixed at the start: from 0.8 to 0.2 in 2 s is 0.3 per second. The exact
  // comparison below relies on MoveTowards landing on the target instead of passing it.
  const float rate = (1.0f / duration) * std::fabs(volume_self_ - target);
  while (true) {
    if (volume_self_ == target) {
      // Cleared before the callback, which may be Stop: it must not find and stop the coroutine it
      // is called from.
      smooth_volume_change_action_ = {};
      if (callback) callback();
      co_return;
    }
    const engine::AudioSource* src = src_.get();
    // Sounds that ignore the listener pause fade on real time, so their fade also ends while game
    // time stands still.
    const float dt = src && src->ignoreListenerPause() ? engine::Time::unscaledDeltaTime()
                                                       : engine::Time::deltaTime();
    SetVolume(engine::Mathf::MoveTowards(volume_self_, target, rate * dt));
    co_yield nullptr;
  }
}

void AudioStream::Stop(float fade_duration) {
  if (!playing_) return;  // an idle pool stream has nothing to fade
  engine::AudioSource* src = src_.get();
  if (!src) {
    Stop();
    return;
  }
  // A sound that doesn't loop may end before the fade does, so with 1.5 s left a fade of 3 s is
  // shortened to 1.5 s.
  if (!src->loop()) fade_duration = std::min(fade_duration, GetTimeLeft());
  std::weak_ptr<AudioStream> weak = weak_from_this();
  // The stream still counts as playing during the fade. If the sound completes first, Stop cancels
  // the fade, and this callback doesn't run.
  SetSmoothVolume(fade_duration, 0.0f, [weak] {
    if (const std::shared_ptr<AudioStream> stream = weak.lock()) stream->Stop();
  });
}

void AudioStream::Stop() {
  if (!playing_) return;
  const std::shared_ptr<AudioStream> self = shared_from_this();  // unbinding may drop the pool's
  StopSmoothVolume();
  StopRoutine(sequence_routine_);
  sequence_playing_.reset();
  // Streams on the group's holder object stay in the pool for reuse; those on another object, or
  // whose source is gone, leave it.
  if (!IsAttachedTo(container_->src_parent())) container_->UnbindStream(this);
  StopStopMonitor();
  playing_ = false;
  paused_ = false;
  if (engine::AudioSource* src = src_.get()) {
    // Logged while the clip is still set, since the message takes its name from the source.
    LogClip("Stopped", false);
    src->Stop();
    src->SetClip(nullptr);
  } else {
    KedoDebugExtensions::Log(KedoDebug::Audio, "Stop is called on null AudioSource");
  }
  // A sound that is stopped doesn't complete. CompleteStream has already taken its listeners by
  // now, so this drops them only on a direct stop.
  OnComplete_.clear();
  // Comes last, so stop listeners find the stream idle, and a Stop call from one of them returns
  // at once.
  OnStop.InvokeAndClear();
}

void AudioStream::Pause(bool pause) {
  engine::AudioSource* src = src_.get();
  if (!src) {
    KedoDebugExtensions::Error(KedoDebug::Audio, "Pause is called on null AudioSource");
    return;
  }
  if (!playing_) {
    KedoDebugExtensions::Error(KedoDebug::Audio, "Pause is called on non-playing AudioStream");
    return;
  }
  // A repeated request leaves the source alone. A paused stream still counts as playing, so it
  // isn't free for another sound.
  if (paused_ == pause) return;
  paused_ = pause;
  if (pause) {
    src->Pause();
  } else {
    src->UnPause();
  }
}

// ---- Queries ---------------------------------------------------------------------------------

float AudioStream::GetTimeLeft() const {
  if (!playing_) return 0.1f;
  if (sequence_playing_) return sequence_playing_->length();
  const engine::AudioSource* src = src_.get();
  const engine::AudioClip* clip = src ? src->clip() : nullptr;
  if (!clip) return 0.0f;
  return clip->length() / pitch_self_ - src->time();
}

float AudioStream::GetLength() const {
  if (sequence_playing_) return sequence_playing_->length();
  const engine::AudioSource* src = src_.get();
  const engine::AudioClip* clip = src ? src->clip() : nullptr;
  if (!clip) return 0.0f;
  // A negative pitch still gives a positive length: 6 s at pitch -1.5 lasts 4 s. For a sequence
  // the answer above is one pass, without its repeats.
  return clip->length() / std::fabs(pitch_self_);
}

bool AudioStream::IsPlayingClip(std::string_view clip_name, bool searchInWholeSequence) const {
  if (!playing_) return false;
  // The whole search also finds clips already played or still to come; otherwise only the clip now
  // set on the source counts.
  if (searchInWholeSequence && sequence_playing_) {
    for (const auto& clip : sequence_playing_->clips()) {
      if (clip && SameClipName(clip->name(), clip_name)) return true;
    }
    return false;
  }
  const engine::AudioSource* src = src_.get();
  const engine::AudioClip* clip = src ? src->clip() : nullptr;
  return clip && SameClipName(clip->name(), clip_name);
}

std::string AudioStream::GetClipName() const {
  const engine::AudioSource* src = src_.get();
  const engine::AudioClip* clip = src ? src->clip() : nullptr;
  return clip ? clip->name() : std::string();
}

bool AudioStream::IsAttachedTo(const engine::GameObject* sceneObject) const {
  const engine::AudioSource* src = src_.get();
  // False when either side is missing, which is why Stop unbinds a stream that has lost its
  // source.
  return src && sceneObject && src->gameObject() == sceneObject;
}

void AudioStream::LogClip(std::string_view msg, bool error) const {
  // Errors are logged regardless of the setting; other messages return here before any text is
  // built.
  if (!error && !KedoSettings::settings().audio_controller_debug) return;
  const engine::AudioSource* src = src_.get();
  const std::string text = "Audio: " + (src ? src->gameObject()->name() : "source is missing") +
                           " [" + GetClipName() + "] " + std::string(msg);
  if (error) {
    engine::Debug::LogError(text);
  } else {
    engine::Debug::Log(text);
  }
}

}  // namespace Kedo::Audio
