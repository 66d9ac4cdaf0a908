// Switches, from outside the audio module, whether the audio groups follow the time scale.
// The audio module installs the switch when it is linked; without it the call does nothing.
#pragma once

namespace Kedo {

class AudioCoreBridge {
 public:
  using Handler = void (*)(bool handle);
  static void ChangeHandleTimeScaleForAudio(bool handle);
  // Program wiring: the audio facade sets this from a static initialiser.
  static void SetHandler(Handler handler);
};

}  // namespace Kedo
