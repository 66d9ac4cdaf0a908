// Switches, from outside the audio module, whether the audio groups follow the time scale (the
// developer overlay's time-scale slider). The audio facade lends its switch at start-up; before
// that, or in a program without audio, the call does nothing.
#pragma once

namespace Kedo {

class AudioCoreBridge {
 public:
  using Hook = void (*)(bool handle);

  // Sets HandleTimeScale on every audio group; nothing without a hook.
  static void ChangeHandleTimeScaleForAudio(bool handle);
  // Set by the audio facade when it starts; null takes it away.
  static void SetHook(Hook hook);
};

}  // namespace Kedo
