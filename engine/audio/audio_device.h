// Where the mix goes. The headless device mixes on the main thread in step with the frame
// clock; the SDL device (engine/backend/sdl) pulls the mix from its own thread.
#pragma once

#include <memory>

namespace engine::detail {

// Fills `frames` stereo frames at Mixer::kSampleRate; called from the device's mixing thread.
using RenderFn = void (*)(float* out, int frames);
// True while rendering would make silence that nobody hears; called on the mixing thread.
using SilentFn = bool (*)();
// Moves the mix on by `frames` without making samples (nobody listens); null: render them.
using SkipFn = void (*)(int frames);

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Called once per frame on the main thread with the frame's unscaled step.
  virtual void Advance(double seconds) = 0;
  virtual const char* name() const = 0;
};

// Mixes exactly the frame's share of samples, carrying fractions over to the next frame, so
// that a capture of N seconds of play holds N × 48000 frames. While `silent` says so, the share
// is skipped: an idle mixer costs nothing.
class HeadlessAudioDevice final : public AudioDevice {
 public:
  explicit HeadlessAudioDevice(RenderFn render, SilentFn silent = nullptr, SkipFn skip = nullptr,
                               SilentFn unheard = nullptr)
      : render_(render), silent_(silent), skip_(skip), unheard_(unheard) {}
  void Advance(double seconds) override;
  const char* name() const override { return "headless"; }

 private:
  RenderFn render_;
  SilentFn silent_;
  SkipFn skip_;
  SilentFn unheard_;  // true while no capture listens: the mix may be skipped
  double owedFrames_ = 0.0;
};

}  // namespace engine::detail
