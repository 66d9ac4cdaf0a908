#include "foundation/pause/audio_core_bridge.h"

namespace Kedo {
namespace {
AudioCoreBridge::Handler handler = nullptr;  // wiring: survives the reset between test worlds
}  // namespace

void AudioCoreBridge::ChangeHandleTimeScaleForAudio(bool handle) {
  if (handler) handler(handle);
}

void AudioCoreBridge::SetHandler(Handler h) { handler = h; }

}  // namespace Kedo
