/*
 * Implements the handle by routing its calls through one state object that the copies share and
 * that holds a reference to the stream. Construction on a playing stream subscribes the state's
 * Detach to OnStop, so when that event fires the copies lose the stream together. Setters and most
 * readers fetch the stream through Live, which may log a notice after detachment; the others use
 * stream() and stay silent. Without a stream, readers give fixed defaults and setters do nothing,
 * except that OnComplete and OnStop queue their action for the next frame.
 */
#include "audio/streams/playing_sound.h"

#include <functional>

#include "audio/groups/audio_stream_container.h"
#include "audio/streams/audio_sequence_stream.h"
#include "audio/streams/audio_stream.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/scheduling/next_frame_call.h"
#include "platform/application.h"
#include "platform/static_state.h"

namespace Kedo::Audio {

namespace {
// One slot for the whole program, written by SetPlayAllowedQuery and read by State::KeepWaiting.
PlayingSound::PlayAllowedQuery& PlayAllowed() {
  static PlayingSound::PlayAllowedQuery query = nullptr;
  return query;
}
// Drops a query set earlier, so that it does not outlive a static reset.
NL_STATIC_RESET([] { PlayAllowed() = nullptr; });

constexpr const char* kCompletedNotice =
    "Can not access the stream because it is already completed!";
}  // namespace

// Shared by the copies of a handle. It is the handle's wait object too.
struct PlayingSound::State : engine::CustomWait {
  std::shared_ptr<AudioStream> stream;
  bool allowWarnings = false;
  bool hadStream = false;

  // Empties the state before unsubscribing, while the local reference keeps the stream alive until
  // the unsubscribing is done. Reached from OnStop, Dispose and the destructor; a second call
  // finds null and does nothing.
  void Detach() {
    std::shared_ptr<AudioStream> old = std::move(stream);
    stream.reset();
    if (old) old->OnStop -= NL_BIND(this, &State::Detach);
  }
  // The subscription holds this object's address, so it must be gone before the object is.
  ~State() override { Detach(); }

  // With a stream, waits until Detach clears it. Without one, the gate decides: a query returning
  // false keeps the wait going, and true or no query ends it.
  bool KeepWaiting() override {
    if (stream) return true;
    const PlayAllowedQuery query = PlayAllowed();
    return query != nullptr && !query();
  }
};

PlayingSound::PlayingSound(std::shared_ptr<AudioStream> stream, bool allowWarnings)
    : state_(std::make_shared<State>()) {
  state_->allowWarnings = allowWarnings;
  // Leaves hadStream false, so a handle that was empty from the start never logs the notice.
  if (!stream || !stream->playing()) return;
  state_->stream = std::move(stream);
  state_->hadStream = true;
  // Bound to the state rather than to the handle, so handles can be copied and moved without
  // touching the subscription.
  state_->stream->OnStop += NL_BIND(state_.get(), &State::Detach);
}

PlayingSound PlayingSound::Empty() {
  // Never reaches a stream, so it is the same handle for every world.
  static const PlayingSound empty(nullptr, false);
  return empty;
}

void PlayingSound::SetPlayAllowedQuery(PlayAllowedQuery query) { PlayAllowed() = query; }

AudioStream* PlayingSound::stream() const { return state_ ? state_->stream.get() : nullptr; }

// A null handle has no state and stays silent. The notice is logged on every such call, not just
// the first.
AudioStream* PlayingSound::Live() const {
  AudioStream* s = stream();
  if (!s && state_ && state_->hadStream && state_->allowWarnings) {
    KedoDebugExtensions::Log(KedoDebug::Audio, kCompletedNotice);
  }
  return s;
}

// ---- Reading ---------------------------------------------------------------------------------

bool PlayingSound::IsPlaying() const {
  const AudioStream* s = stream();
  return s && s->playing();
}

bool PlayingSound::IsSequence() const {
  const AudioStream* s = stream();
  return s && s->IsSequence();
}

bool PlayingSound::IsPaused() const {
  const AudioStream* s = Live();
  return s && s->paused();
}

float PlayingSound::Volume() const {
  const AudioStream* s = Live();
  return s ? s->volume_self() : 1.0f;
}

bool PlayingSound::Mute() const {
  const AudioStream* s = Live();
  return s && s->mute_self();
}

bool PlayingSound::Loop() const {
  const AudioStream* s = Live();
  if (!s) return false;
  // A sequence counts its own passes, so the source's loop flag matters only for a single clip.
  // With repeats at 3 this is false, while Loops gives 3.
  if (const AudioSequenceStream* sequence = s->sequence_playing()) return sequence->repeats < 0;
  return s->src() && s->src()->loop();
}

int PlayingSound::Loops() const {
  const AudioStream* s = Live();
  if (!s) return 0;
  if (const AudioSequenceStream* sequence = s->sequence_playing()) return sequence->repeats;
  // Puts a single clip on the scale of a sequence's repeats: -1 for endless, 0 for one pass.
  return s->src() && s->src()->loop() ? -1 : 0;
}

bool PlayingSound::IgnoreListenerPause() const {
  const AudioStream* s = Live();
  return s && s->src() && s->src()->ignoreListenerPause();
}

engine::AudioClip* PlayingSound::Clip() const {
  const AudioStream* s = stream();
  return s && s->src() ? s->src()->clip() : nullptr;
}

float PlayingSound::Length() const {
  const AudioStream* s = stream();
  return s ? s->GetLength() : 0.1f;
}

float PlayingSound::TimeLeft() const {
  const AudioStream* s = Live();
  return s ? s->GetTimeLeft() : 0.1f;
}

float PlayingSound::Time() const {
  const AudioStream* s = Live();
  return s && s->src() ? s->src()->time() : 0.0f;
}

float PlayingSound::Pitch() const {
  const AudioStream* s = Live();
  return s ? s->pitch_self() : 1.0f;
}

engine::AudioMixerGroup* PlayingSound::MixerGroup() const {
  const AudioStream* s = Live();
  return s && s->src() ? s->src()->outputAudioMixerGroup() : nullptr;
}

bool PlayingSound::TryGetSource(engine::AudioSource*& source) const {
  // Cleared before the checks, so a false result always leaves the caller with null.
  source = nullptr;
  const AudioStream* s = Live();
  if (!s || !s->IsAttachedTo(s->container().src_parent())) return false;
  source = s->src();
  return true;
}

// ---- Changing --------------------------------------------------------------------------------

PlayingSound& PlayingSound::Volume(float volume) {
  // Only negative values are replaced: -0.5 becomes 1, while 1.5 is passed on as it is.
  if (AudioStream* s = Live()) s->SetVolume(volume < 0.0f ? 1.0f : volume);
  return *this;
}

PlayingSound& PlayingSound::Loop(bool loop) {
  if (AudioStream* s = Live()) s->SetLoops(loop ? -1 : 0);
  return *this;
}

PlayingSound& PlayingSound::Loops(int repetitions) {
  if (AudioStream* s = Live()) s->SetLoops(repetitions);
  return *this;
}

PlayingSound& PlayingSound::Mute(bool mute) {
  if (AudioStream* s = Live()) s->SetMute(mute);
  return *this;
}

PlayingSound& PlayingSound::Pitch(float pitch) {
  if (AudioStream* s = Live()) s->SetPitch(pitch);
  return *this;
}

PlayingSound& PlayingSound::MixerGroup(engine::AudioMixerGroup* group) {
  if (AudioStream* s = Live()) s->SetOutputMixerGroup(group);
  return *this;
}

PlayingSound& PlayingSound::Time(float time) {
  AudioStream* s = Live();
  // The source can be gone while the stream object still exists, hence the second check.
  if (s && s->src()) s->src()->SetTime(time);
  return *this;
}

PlayingSound& PlayingSound::OnComplete(Action action) {
  AudioStream* s = Live();
  if (!s) {
    if (action) NextFrameCall::Add(std::move(action));  // late, but still told
    return *this;
  }
  // Only reports, and only in the editor: the action is still added below.
  if (engine::Application::isEditor() && Loops() < 0) {
    KedoDebugExtensions::Error(KedoDebug::Audio, AudioStream::wrongOnCompleteSubscribe);
  }
  s->AddOnComplete(std::move(action));
  return *this;
}

PlayingSound& PlayingSound::OnStop(Action action) {
  AudioStream* s = Live();
  if (!s) {
    if (action) NextFrameCall::Add(std::move(action));
    return *this;
  }
  s->OnStop += std::move(action);
  return *this;
}

PlayingSound& PlayingSound::FadeVolume(float target, float duration, Action callback) {
  if (AudioStream* s = Live()) s->SetSmoothVolume(duration, target, std::move(callback));
  return *this;
}

PlayingSound& PlayingSound::Stop() {
  // Uses stream() rather than Live, so stopping a sound that has already ended logs nothing.
  if (AudioStream* s = stream()) s->Stop();
  return *this;
}

PlayingSound& PlayingSound::Stop(float fade_duration) {
  if (AudioStream* s = stream()) s->Stop(fade_duration);
  return *this;
}

PlayingSound& PlayingSound::Pause(bool paused) {
  if (AudioStream* s = Live()) s->Pause(paused);
  return *this;
}

void PlayingSound::Dispose() {
  // Detaches every copy, since they share the state. The sound plays on, and listeners added
  // through the handle stay on the stream.
  if (state_) state_->Detach();
}

// ---- Identity and waiting --------------------------------------------------------------------

PlayingSound::operator engine::WaitCondition() const {
  // A null handle has no state to wait on, so it borrows the empty handle's and waits on the gate
  // alone.
  return engine::Wait::Until(state_ ? state_ : Empty().state_);
}

bool PlayingSound::IsEmpty() const { return stream() == nullptr; }

bool PlayingSound::operator==(const PlayingSound& other) const {
  return stream() == other.stream();
}

// Follows the current stream, in step with operator==, so the value changes once the handle
// detaches.
std::size_t PlayingSound::hash() const { return std::hash<const AudioStream*>()(stream()); }

}  // namespace Kedo::Audio
