// The windowed runs' audio device: SDL pulls the mix from its own thread.
#pragma once

#include <memory>

#include "engine/audio/audio_device.h"

namespace engine::detail {

// Opens the default output as 48 kHz stereo float. Null (with an error logged) when SDL has no
// audio device to give; the caller then keeps the headless device, so play goes on silently.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(RenderFn render);

}  // namespace engine::detail
