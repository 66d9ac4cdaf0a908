// The software mixer: sums every voice into 48 kHz stereo float, resampling each clip for its
// rate and pitch (linear interpolation). A streamed clip is read through its voice's own
// decoder (StreamCursor), which gives the same samples as the clip decoded whole.
//
// Two threads meet here. Any thread may Post() commands (the main thread does); one thread at a
// time calls Mix() (the audio device's callback, or the main thread in headless runs). Commands
// wait in a small locked inbox that Mix() empties at the start of each call; voices belong to
// the mixing thread alone.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/voice_command.h"

namespace engine::detail {

class Mixer {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;

  Mixer();
  ~Mixer();

  // Safe from any thread.
  void Post(const VoiceCommand& command);
  // Fills `frames` stereo frames (2 × frames floats) with the mix, clipped to -1..1.
  void Mix(float* out, int frames);
  // What Mix does to the voices (commands applied, positions moved on, ended voices gone),
  // without making a sample: for a mix nobody hears (headless, no capture).
  void Skip(int frames);
  // Voices still sounding. Mixing thread only.
  size_t voiceCount() const { return voices_.size(); }
  // True while a mix would be silence: no voice sounds and no command waits. Mixing thread only.
  bool idle() const { return voices_.empty() && !hasMail_.load(std::memory_order_acquire); }
  // Streamed clips found damaged while mixing, each once, for the main thread to report.
  // Safe from any thread.
  void TakeDamaged(std::vector<std::shared_ptr<const EncodedClip>>& into);

 private:
  struct Voice {
    uint64_t id;
    ClipData clip;
    double position;
    VoiceParams params;
    std::shared_ptr<StreamCursor> cursor;  // streamed clips
  };
  void Apply(VoiceCommand& command);
  Voice* Find(uint64_t id);
  // Adds the voice to `out`; false once it has played to its end.
  bool MixVoice(Voice& voice, float* out, int frames);
  void ReportDamaged(const std::shared_ptr<const EncodedClip>& clip);
  // The peak limiter (ceiling below 1), over the finished stereo mix.
  void Limit(float* out, int frames);

  std::mutex inboxMutex_;
  std::vector<VoiceCommand> inbox_;
  std::atomic<bool> hasMail_{false};  // the inbox holds a command
  std::vector<VoiceCommand> applying_;
  std::vector<Voice> voices_;
  std::mutex damagedMutex_;
  std::vector<std::shared_ptr<const EncodedClip>> damaged_;  // room kept: no allocation here
  std::atomic<bool> hasDamaged_{false};
  std::vector<float> outside_;  // voices the master volume does not scale, mixed apart
  float masterVolume_ = 1.0f;
  float ceiling_ = 1.0f;
  float limiterGain_ = 1.0f;
};

}  // namespace engine::detail
