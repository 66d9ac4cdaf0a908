#include "engine/backend/sdl/sdl_audio_device.h"

#include <SDL.h>

#include <string>

#include "engine/audio/mixer.h"
#include "platform/log.h"

namespace engine::detail {
namespace {

class SdlAudioDevice final : public AudioDevice {
 public:
  explicit SdlAudioDevice(RenderFn render) : render_(render) {}
  // SDL_CloseAudioDevice waits for a running callback, so nothing mixes after this.
  ~SdlAudioDevice() override {
    if (id_ != 0) SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  void Advance(double /*seconds*/) override {}  // the device keeps its own time
  const char* name() const override { return "SDL"; }

  // False with SDL's reason in `error`. The device starts playing at once.
  bool Open(std::string& error) {
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = 1024;  // about 21 ms: short enough for a tap's click
    want.callback = &Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts if the hardware wants another format.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id_ == 0) {
      error = SDL_GetError();
      return false;
    }
    SDL_PauseAudioDevice(id_, 0);
    return true;
  }

 private:
  static void Callback(void* self, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
    static_cast<SdlAudioDevice*>(self)->render_(reinterpret_cast<float*>(stream), frames);
  }

  RenderFn render_;
  SDL_AudioDeviceID id_ = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(RenderFn render) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogError(std::string("Audio: no sound device (") + SDL_GetError() +
                    "); playing silently");
    return nullptr;
  }
  auto device = std::make_unique<SdlAudioDevice>(render);
  std::string error;
  if (!device->Open(error)) {
    Debug::LogError("Audio: cannot open the sound device (" + error + "); playing silently");
    return nullptr;  // the destructor gives the subsystem back
  }
  return device;
}

}  // namespace engine::detail
