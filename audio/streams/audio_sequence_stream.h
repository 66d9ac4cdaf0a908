// Plays a request's clips one after another on its stream, with the pauses before each clip
// (and after the last), for the request's number of passes; then completes the stream. A
// routine of its own, run on the persistent runner.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "audio/streams/wait_for_end_audio.h"
#include "platform/audio.h"
#include "platform/routines.h"

namespace Kedo::Audio {

class AudioStream;
struct AudioRequest;

class AudioSequenceStream : public engine::Routine {
 public:
  AudioSequenceStream(std::weak_ptr<AudioStream> stream, const AudioRequest& request);

  bool MoveNext() override;
  engine::WaitCondition Current() const override { return current_; }
  // Back to the first clip, with its pause due.
  void Reset() override;

  const std::vector<engine::Ref<engine::AudioClip>>& clips() const { return clips_; }
  float length() const { return length_; }
  // 0 or 1 = this is the last pass, n >= 2 = n passes left, negative = endless.
  int repeats = 0;

 private:
  std::weak_ptr<AudioStream> stream_;
  std::vector<engine::Ref<engine::AudioClip>> clips_;
  std::optional<std::vector<float>> intervals_;
  float length_ = 0.0f;
  int index_ = 0;
  bool delayNow_ = true;
  engine::WaitCondition current_;
  // One wait for the end of every clip: a clip change in the middle of play allocates nothing.
  std::shared_ptr<WaitForEndAudio> clipEnd_;
};

}  // namespace Kedo::Audio
