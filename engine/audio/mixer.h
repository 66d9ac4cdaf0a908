// The software mixer: sums every voice into 48 kHz stereo float, resampling each clip for its
// rate and pitch (linear interpolation).
//
// Two threads meet here. Any thread may Post() commands (the main thread does); one thread at a
// time calls Mix() (the audio device's callback, or the main thread in headless runs). Commands
// wait in a small locked inbox that Mix() empties at the start of each call; voices belong to
// the mixing thread alone.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/voice_command.h"

namespace engine::detail {

class Mixer {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;

  // Safe from any thread.
  void Post(const VoiceCommand& command);
  // Fills `frames` stereo frames (2 × frames floats) with the mix, clipped to -1..1.
  void Mix(float* out, int frames);
  // Voices still sounding. Mixing thread only.
  size_t voiceCount() const { return voices_.size(); }
  // True while a mix would be silence: no voice sounds and no command waits. Mixing thread only.
  bool idle() const { return voices_.empty() && !hasMail_.load(std::memory_order_acquire); }

 private:
  struct Voice {
    uint64_t id;
    ClipData clip;
    double position;
    VoiceParams params;
  };
  void Apply(VoiceCommand& command);
  Voice* Find(uint64_t id);
  // Adds the voice to `out`; false once it has played to its end.
  static bool MixVoice(Voice& voice, float* out, int frames);
  // The peak limiter (ceiling below 1), over the finished stereo mix.
  void Limit(float* out, int frames);

  std::mutex inboxMutex_;
  std::vector<VoiceCommand> inbox_;
  std::atomic<bool> hasMail_{false};  // the inbox holds a command
  std::vector<VoiceCommand> applying_;
  std::vector<Voice> voices_;
  std::vector<float> outside_;  // voices the master volume does not scale, mixed apart
  float masterVolume_ = 1.0f;
  float ceiling_ = 1.0f;
  float limiterGain_ = 1.0f;
};

}  // namespace engine::detail
