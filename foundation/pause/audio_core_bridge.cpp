#include "foundation/pause/audio_core_bridge.h"

#include <atomic>
#include <exception>

#include "platform/static_state.h"

namespace Kedo {

namespace {
std::atomic<AudioCoreBridge::Hook>& CurrentHook() {
  static std::atomic<AudioCoreBridge::Hook> hook{nullptr};
  return hook;
}
NL_STATIC_RESET([] { CurrentHook().store(nullptr); });
}  // namespace

void AudioCoreBridge::ChangeHandleTimeScaleForAudio(bool handle) {
  const Hook hook = CurrentHook().load();
  if (!hook) return;
  try {
    hook(handle);
  } catch (const std::exception&) {
    // A diagnostics switch: whatever goes wrong in it must not reach the overlay.
  }
}

void AudioCoreBridge::SetHook(Hook hook) { CurrentHook().store(hook); }

}  // namespace Kedo
