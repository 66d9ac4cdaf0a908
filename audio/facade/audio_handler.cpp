/*
 * Collects the settings of one sound request and turns them into a playing stream. Setters write
 * the request's fields until Start runs, which ends in one of four ways: no clips, playback not
 * valid now, joining a sound that already plays, or a stream of the group. The resulting handle is
 * kept in playingSound, and IsStarted asks that handle, so one setter fills a field before the
 * start and steers the live sound after it. Once the sound has ended, IsStarted is false again and
 * setters write fields.
 */
#include "audio/facade/audio_handler.h"

#include <algorithm>
#include <utility>

#include "audio/facade/audio_controller_base.h"
#include "audio/groups/audio_groups.h"
#include "audio/groups/stream_group.h"
#include "audio/streams/audio_stream.h"
#include "foundation/diagnostics/catched_exception.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/scheduling/coroutine_handler.h"
#include "foundation/scheduling/next_frame_call.h"
#include "platform/application.h"
#include "platform/log.h"

namespace Kedo::Audio {

// ---- [SECTION] Life of a request -------------------------------------------------------------

AudioHandler::AudioHandler(std::vector<engine::Ref<engine::AudioClip>> clips) {
  // The stack text doubles as the "not started yet" mark. Outside the editor, or without clips, it
  // stays empty and the destructor has nothing to report.
  audio_clips = std::move(clips);
  if (engine::Application::isEditor() && !audio_clips.empty()) {
    start_call_stack = engine::StackTrace::Current(1);
  }
}

// The stack is exchanged for an empty string because a moved-from string has no guaranteed
// content, and leftover text would make the source's destructor report a request that lives on
// here.
AudioHandler::AudioHandler(AudioHandler&& other) noexcept
    : AudioRequest(std::move(other)),
      playingSound(std::move(other.playingSound)),
      start_call_stack(std::exchange(other.start_call_stack, {})) {}

AudioHandler& AudioHandler::operator=(AudioHandler&& other) noexcept {
  if (this == &other) return *this;
  // Moves only the base part of `other`; its handle and stack are still intact for the two lines
  // below.
  AudioRequest::operator=(std::move(other));
  playingSound = std::move(other.playingSound);
  start_call_stack = std::exchange(other.start_call_stack, {});
  return *this;
}

AudioHandler::~AudioHandler() {
  // Start and DisableWarning both clear the stack, so text left here means that neither was called
  // on this request.
  if (start_call_stack.empty()) return;
  KedoDebugExtensions::Error(
      KedoDebug::Audio,
      "Sound won't be played because you did not call Start()\n" + start_call_stack);
}

// ---- [SECTION] Builder -----------------------------------------------------------------------

bool AudioHandler::RefusedAfterStart(std::string_view name) const {
  // Asked first by the setters that do not forward to the handle. True tells the caller to leave
  // its field alone; the error has then been logged.
  if (!IsStarted()) return false;
  KedoDebugExtensions::Error(KedoDebug::Audio,
                             "Can't be changed " + std::string(name) + " after start");
  return true;
}

AudioHandler& AudioHandler::Group(int index) {
  if (!RefusedAfterStart("Group")) stream_group_id = index;
  return *this;
}

AudioHandler& AudioHandler::LikeVoice() { return Group(static_cast<int>(StreamGroup::VOICE)); }
AudioHandler& AudioHandler::LikeMusic() { return Group(static_cast<int>(StreamGroup::MUSIC)); }

AudioHandler& AudioHandler::Volume(float value) {
  if (IsStarted()) {
    playingSound.Volume(value);
  } else {
    // The replacement applies to the stored value only: -0.5 is kept as 1, while 0 stays 0. A
    // started sound gets the number as it was passed.
    volume = value < 0.0f ? 1.0f : value;
  }
  return *this;
}

AudioHandler& AudioHandler::Loop(bool value) {
  if (IsStarted()) {
    playingSound.Loop(value);
  } else {
    loop = value;
    // Both fields are kept in step because a joined sequence takes `repeats` and a joined single
    // clip takes `loop`. Loop(true) stores true and -1, the same as Loops(-1).
    repeats = value ? -1 : 0;
  }
  return *this;
}

AudioHandler& AudioHandler::Loops(int repetitions) {
  if (IsStarted()) {
    playingSound.Loops(repetitions);
  } else {
    // A negative count means endless: Loops(-1) stores true and -1, Loops(3) stores false and 3.
    loop = repetitions < 0;
    repeats = repetitions;
  }
  return *this;
}

AudioHandler& AudioHandler::Pitch(float value) {
  if (IsStarted()) {
    playingSound.Pitch(value);
  } else {
    pitch = value;
  }
  return *this;
}

AudioHandler& AudioHandler::OnComplete(Action action) {
  if (IsStarted()) {
    playingSound.OnComplete(std::move(action));
  } else if (action) {
    // Listeners add up over several calls. An empty action is dropped here, so the code that later
    // runs the list need not test for one.
    complete_action.push_back(std::move(action));
  }
  return *this;
}

AudioHandler& AudioHandler::OnStop(Action action) {
  if (IsStarted()) {
    playingSound.OnStop(std::move(action));
  } else if (action) {
    stop_action.push_back(std::move(action));
  }
  return *this;
}

AudioHandler& AudioHandler::IgnorePause(bool value) {
  if (!RefusedAfterStart("Ignore Pause")) ignore_pause = value;
  return *this;
}

AudioHandler& AudioHandler::Intervals(std::optional<std::vector<float>> value) {
  if (!RefusedAfterStart("Intervals")) intervals = std::move(value);
  return *this;
}

AudioHandler& AudioHandler::AddIntervals(const std::vector<float>& added) {
  if (RefusedAfterStart("Intervals")) return *this;
  // Without this return the common length below would be 0 and the existing pauses would be wiped.
  if (added.empty()) return *this;
  if (!intervals || intervals->empty()) {
    intervals = added;
    return *this;
  }
  // The longer list is cut: pauses {0.5, 1, 2} plus {0.25, 0.5} give {0.75, 1.5}, and the third
  // pause is gone.
  const size_t common = std::min(intervals->size(), added.size());
  intervals->resize(common);
  for (size_t i = 0; i < common; ++i) (*intervals)[i] += added[i];
  return *this;
}

AudioHandler& AudioHandler::AllowDuplicate(bool value) {
  if (!RefusedAfterStart("AllowDuplicate")) duplicates_allowed = value;
  return *this;
}

AudioHandler& AudioHandler::MixerGroup(engine::AudioMixerGroup* value) {
  if (IsStarted()) {
    playingSound.MixerGroup(value);
  } else {
    mixer_group = value;
  }
  return *this;
}

AudioHandler& AudioHandler::StartTime(float value) {
  if (!RefusedAfterStart("StartTime")) start_time = value;
  return *this;
}

AudioHandler& AudioHandler::Source(engine::AudioSource* /*custom_source*/) { return *this; }

AudioHandler& AudioHandler::DisableManagedStopCall() {
  managed_call_stop = false;
  return *this;
}

AudioHandler& AudioHandler::DisableWarning() {
  // An empty stack silences the destructor, for a request that is dropped on purpose.
  start_call_stack.clear();
  return *this;
}

// ---- [SECTION] Starting ----------------------------------------------------------------------

PlayingSound AudioHandler::Start(engine::AudioSource* custom_source) {
  // Cleared before any return below, so a start that plays nothing still counts as a start for the
  // destructor.
  start_call_stack.clear();
  AudioControllerBase::Init();
  if (audio_clips.empty()) {
    RunEmptyRequestListeners();
    playingSound = PlayingSound::Empty();
    return playingSound;
  }
  if (!AudioControllerBase::IsValidPlay()) {
    // Nothing can play now: completion listeners are not called, and stop listeners hear of it
    // about a second later.
    DelayStopListeners();
    playingSound = PlayingSound::Empty();
    return playingSound;
  }
  // Tried before OnPrepareNewSound, which in a solo group would stop the very sound this request
  // could join.
  if (TryJoinPlayingDuplicate()) return playingSound;

  AudioStreamContainer& group = AudioGroups::Get(stream_group_id);
  // Must come before the new sound plays, or a solo group would stop that one together with the
  // others.
  group.OnPrepareNewSound();
  std::shared_ptr<AudioStream> own;  // a stream on the caller's source lives with its handle
  AudioStream* stream = nullptr;
  if (custom_source) {
    own = AudioStream::Create(custom_source, group);
    stream = own.get();
  } else {
    stream = group.GetEmpty();
  }
  playingSound = stream->Play(*this, IsSingleClip());
  complete_action.clear();  // the stream has them; later ones go to the handle
  return playingSound;
}

void AudioHandler::RunEmptyRequestListeners() {
  // Whoever waits for the end of this sound is told, one frame later, as for a sound that ended.
  for (const Action& action : complete_action) NextFrameCall::Add(action);
  // Both lists are queued, since a request without clips counts as completed and as stopped.
  for (const Action& action : stop_action) NextFrameCall::Add(action);
}

void AudioHandler::DelayStopListeners() {
  // The routine below gets its own copy of the list, because this request may be destroyed before
  // the second has passed.
  if (stop_action.empty()) return;
  // On the scene's runner: a listener of a scene that is already on its way out is dropped.
  CoroutineHandler::Start(
      engine::Wait::Seconds(1.0f),
      [listeners = stop_action] {
        for (const Action& listener : listeners) {
          // Each listener has its own try block, so one that throws does not keep the later ones
          // from running.
          try {
            listener();
          } catch (...) {
            CatchedException::Log("Audio On Stop", std::current_exception());
          }
        }
      },
      /*bindOnScene=*/true);
}

bool AudioHandler::TryJoinPlayingDuplicate() {
  // The match goes by clip name, so a missing first clip has nothing to compare.
  if (duplicates_allowed || !audio_clips.front()) return false;
  AudioStreamContainer& group = AudioGroups::Get(stream_group_id);
  // Only the first clip's name is looked up, but GetPlaying searches whole sequences: a request
  // for "b" joins a playing sequence "a", "b".
  PlayingSound sound = group.GetPlaying(audio_clips.front()->name());
  if (sound.IsEmpty()) return false;
  // From here on the request's listeners and settings go to the sound that already plays, and no
  // second stream is taken.
  for (const Action& action : complete_action) sound.OnComplete(action);
  for (const Action& action : stop_action) sound.OnStop(action);
  sound.Volume(volume).Pitch(pitch).MixerGroup(mixer_group.get());
  if (sound.IsSequence()) {
    sound.Loops(repeats);
  } else {
    sound.Loop(loop);
  }
  complete_action.clear();
  playingSound = std::move(sound);
  return true;
}

PlayingSound AudioHandler::Playing() {
  // IsStarted is also false for a sound that has ended, so asking again then plays the request
  // anew.
  if (!IsStarted()) Start();
  return playingSound;
}

std::optional<PlayingSound> AudioHandler::StartPhrase(AnimationAction animation_action) {
  // A started sound keeps its group index, so that the mute check below looks at the group it was
  // started on.
  if (!IsStarted()) stream_group_id = static_cast<int>(StreamGroup::VOICE);
  // Checked before animation_action(true), so a muted phrase does not set off an animation that no
  // completion would end.
  if (AudioControllerBase::GetGroup(stream_group_id).IsMuted()) return std::nullopt;
  if (animation_action) {
    animation_action(true);
    // The action is captured by value because the listener runs after this call has returned.
    OnComplete([animation_action] { animation_action(false); });
  }
  return Playing();
}

AudioHandler::operator float() {
  if (IsStarted()) return playingSound.TimeLeft();
  Start();
  const AudioStream* stream = playingSound.stream();
  return stream ? stream->GetLength() : 0.1f;
}

}  // namespace Kedo::Audio
