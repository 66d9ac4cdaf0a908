/*
 * Joins the mixer, the output device and an optional capture file into one process-wide output.
 * The device calls Render for samples, or Skip when the mix may move on unheard, and Render copies
 * what it mixed into the capture. Since a device may run its own thread, the capture file is
 * guarded by a mutex and its state is mirrored in an atomic flag.
 */
#include "engine/audio/audio_output.h"

#include <atomic>
#include <mutex>

#include "engine/audio/wav_writer.h"
#include "platform/log.h"
#include "platform/static_state.h"

namespace engine::detail {
namespace {

struct Output {
  // Declared first, destroyed last: a device's thread may mix until the device is closed.
  std::unique_ptr<Mixer> mixer = std::make_unique<Mixer>();
  std::mutex captureMutex;
  WavWriter capture;
  // Lets Silent and Unheard answer on the mixing thread without taking captureMutex.
  std::atomic<bool> capturing{false};  // the capture file is open
  std::unique_ptr<AudioDevice> device;
};

Output& O() {
  static Output output;
  return output;
}

NL_STATIC_RESET([] { AudioOutput::Reset(); });

}  // namespace

Mixer& AudioOutput::mixer() { return *O().mixer; }

// Mixing happens before the lock is taken, so the mutex covers only the write to the capture.
void AudioOutput::Render(float* out, int frames) {
  Output& o = O();
  o.mixer->Mix(out, frames);
  std::lock_guard lock(o.captureMutex);
  o.capture.Append(out, frames);
}

bool AudioOutput::Unheard() { return !O().capturing.load(std::memory_order_acquire); }

void AudioOutput::Skip(int frames) { O().mixer->Skip(frames); }

bool AudioOutput::Silent() {
  Output& o = O();
  return !o.capturing.load(std::memory_order_acquire) && o.mixer->idle();
}

void AudioOutput::SetDevice(std::unique_ptr<AudioDevice> device) {
  O().device.reset();
  O().device = std::move(device);
}

AudioDevice& AudioOutput::device() {
  // Fills the empty slot that a fresh start, Reset or SetDevice with null leaves behind.
  if (!O().device)
    O().device = std::make_unique<HeadlessAudioDevice>(&AudioOutput::Render, &AudioOutput::Silent,
                                                       &AudioOutput::Skip, &AudioOutput::Unheard);
  return *O().device;
}

void AudioOutput::Advance(double seconds) { device().Advance(seconds); }

bool AudioOutput::StartCapture(const std::string& path) {
  Output& o = O();
  std::lock_guard lock(o.captureMutex);
  if (!o.capture.Open(path, Mixer::kChannels, Mixer::kSampleRate)) {
    Debug::LogError("Audio capture: cannot create " + path);
    return false;
  }
  o.capturing.store(true, std::memory_order_release);
  return true;
}

void AudioOutput::StopCapture() {
  Output& o = O();
  std::lock_guard lock(o.captureMutex);
  o.capture.Close();
  o.capturing.store(false, std::memory_order_release);
}

bool AudioOutput::capturing() {
  Output& o = O();
  std::lock_guard lock(o.captureMutex);
  return o.capture.isOpen();
}

void AudioOutput::Reset() {
  Output& o = O();
  // The device goes first because its thread may still be using the mixer and the capture.
  // captureMutex must not be held here, as StopCapture locks it itself.
  o.device.reset();
  StopCapture();
  // No thread mixes any more: the voices can go with the old mixer.
  o.mixer = std::make_unique<Mixer>();
}

}  // namespace engine::detail
