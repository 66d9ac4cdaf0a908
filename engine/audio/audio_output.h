// The mixer, the device it feeds and the optional capture file, as one process-wide output.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"

namespace engine::detail {

class AudioOutput {
 public:
  static Mixer& mixer();
  // Mixes and hands the same samples to the capture file. The device's mixing thread only.
  static void Render(float* out, int frames);
  // True while a mix would be silence and no capture wants it. The mixing thread only.
  static bool Silent();
  // Headless: no capture listens, so the mix can move on without making samples.
  static bool Unheard();
  static void Skip(int frames);

  // Replaces the device (the old one is closed first). Null goes back to the headless device.
  static void SetDevice(std::unique_ptr<AudioDevice> device);
  static AudioDevice& device();
  // The frame's step; the headless device mixes it now.
  static void Advance(double seconds);

  // Writes everything the mixer produces from now on to a float WAV file. False (with an
  // error logged) when the file cannot be created.
  static bool StartCapture(const std::string& path);
  // Finishes the file; harmless without a capture.
  static void StopCapture();
  static bool capturing();

  // Closes device and capture and forgets every voice.
  static void Reset();
};

}  // namespace engine::detail
