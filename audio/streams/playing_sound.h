// The handle of a started sound. It reaches the sound's stream while the sound lasts and lets
// go of it the moment the stream stops, so a pooled stream reused for the next sound is never
// touched through an old handle. Copies share one handle. A detached handle reads defaults,
// ignores setters and runs late OnComplete / OnStop listeners on the next frame.
//
//   PlayingSound sound = stream->Play(request, true);
//   sound.Volume(0.5f).OnComplete([] { NextPage(); });
//   co_yield sound.Wait();               // resumes once the sound has stopped
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/audio.h"
#include "platform/delegate.h"
#include "platform/routines.h"

namespace Kedo::Audio {

class AudioStream;

class PlayingSound {
 public:
  using Action = engine::Delegate<void()>;
  // Whether sounds may start now (the facade's play gate); no query means always.
  using PlayAllowedQuery = bool (*)();

  // A handle without a stream (the null handle).
  PlayingSound() = default;
  // A handle on `stream` while it plays; empty from the start when it does not.
  explicit PlayingSound(std::shared_ptr<AudioStream> stream, bool allowWarnings = true);

  // The shared handle returned when nothing was started: no stream, no notices.
  static PlayingSound Empty();
  // The play gate that a handle without a stream waits on as a wait object.
  static void SetPlayAllowedQuery(PlayAllowedQuery query);

  bool IsPlaying() const;
  bool IsSequence() const;
  bool IsPaused() const;
  float Volume() const;
  bool Mute() const;
  bool Loop() const;
  int Loops() const;
  bool IgnoreListenerPause() const;
  engine::AudioClip* Clip() const;
  float Length() const;
  float TimeLeft() const;
  float Time() const;
  float Pitch() const;
  engine::AudioMixerGroup* MixerGroup() const;

  // A negative volume becomes 1.
  PlayingSound& Volume(float volume);
  PlayingSound& Loop(bool loop);
  PlayingSound& Loops(int repetitions);
  PlayingSound& Mute(bool mute);
  PlayingSound& Pitch(float pitch);
  PlayingSound& MixerGroup(engine::AudioMixerGroup* group);
  PlayingSound& Time(float time);
  // Natural completion only. On a detached handle the action runs on the next frame.
  PlayingSound& OnComplete(Action action);
  // Any stop, natural or forced. On a detached handle the action runs on the next frame.
  PlayingSound& OnStop(Action action);
  PlayingSound& FadeVolume(float target, float duration, Action callback = {});
  PlayingSound& Stop();
  PlayingSound& Stop(float fade_duration);
  PlayingSound& Pause(bool paused);
  // The pool source of the group the sound plays on; false for a caller's source.
  bool TryGetSource(engine::AudioSource*& source) const;
  // The handle itself, to wait on: `co_yield sound.Wait();`.
  PlayingSound& Wait() { return *this; }
  // Lets go of the stream now.
  void Dispose();

  // As a wait object: waiting while the sound lasts, or while playing is not allowed.
  operator engine::WaitCondition() const;
  explicit operator float() const { return TimeLeft(); }

  // Null and detached handles are empty; two empty handles are equal, an empty and a live one
  // differ, two live ones are equal when they hold the same stream.
  bool IsEmpty() const;
  bool operator==(const PlayingSound& other) const;
  std::size_t hash() const;
  // The stream while the sound lasts, else null.
  AudioStream* stream() const;

 private:
  struct State;
  // Reading a detached handle that once had a stream logs a notice.
  AudioStream* Live() const;
  std::shared_ptr<State> state_;
};

}  // namespace Kedo::Audio

template <>
struct std::hash<Kedo::Audio::PlayingSound> {
  std::size_t operator()(const Kedo::Audio::PlayingSound& sound) const { return sound.hash(); }
};
