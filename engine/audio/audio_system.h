// The main-thread side of sound: starts, stops and positions of every source, advanced once a
// frame by the unscaled step, and the commands that make the mixer follow.
#pragma once

#include "engine/audio/source_playback.h"
#include "engine/audio/voice_command.h"

namespace engine {
class AudioSource;
}

namespace engine::detail {

class AudioSystem {
 public:
  static void Play(AudioSource& source);
  static void Stop(AudioSource& source);
  static void Pause(AudioSource& source, bool pause);
  static void PlayOneShot(AudioSource& source, const ClipData& clip, float volumeScale);
  // Moves the clip's position (sample frames, clamped into the clip).
  static void Seek(AudioSource& source, double frames);
  static double Position(const AudioSource& source);
  // Volume, pitch, loop, mute or the pause switch changed: the mixer hears of it.
  static void ParamsChanged(AudioSource& source);
  // The source is going away: its voices stop.
  static void Forget(AudioSource& source);

  static float listenerVolume();
  static void SetListenerVolume(float volume);
  static float peakCeiling();
  static void SetPeakCeiling(float ceiling);
  static bool listenerPause();
  static void SetListenerPause(bool pause);

  // Phase 2 of the frame: positions move on by `seconds`, clips that reach their end stop.
  static void Advance(double seconds);
  static void Reset();

 private:
  static VoiceParams ParamsOf(const AudioSource& source, const Playback& playback, bool oneShot);
  static void StartVoice(AudioSource& source, Playback& playback, bool oneShot);
  static void List(AudioSource& source);
  static bool AdvancePlayback(const AudioSource& source, Playback& playback, bool loop,
                              double seconds);
};

}  // namespace engine::detail
