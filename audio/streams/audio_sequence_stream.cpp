/*
 * Steps a sequence through pause, clip and end of pass, one action per MoveNext call, leaving in
 * current_ what the runner must wait for. The stream is held weakly, so the sequence ends by
 * itself once the stream or its source is gone.
 */
#include "audio/streams/audio_sequence_stream.h"

#include "audio/streams/audio_request.h"
#include "audio/streams/audio_stream.h"

namespace Kedo::Audio {

AudioSequenceStream::AudioSequenceStream(std::weak_ptr<AudioStream> stream,
                                         const AudioRequest& request)
    : repeats(request.repeats),
      stream_(std::move(stream)),
      clips_(request.audio_clips),
      intervals_(request.intervals),
      length_(request.CalculateFullLength()),
      clipEnd_(std::make_shared<WaitForEndAudio>(stream_)) {}

void AudioSequenceStream::Reset() {
  index_ = 0;
  delayNow_ = true;
}

bool AudioSequenceStream::MoveNext() {
  // Cleared first, so a step that skips a missing clip or starts a new pass doesn't repeat the
  // previous wait.
  current_ = {};
  const std::shared_ptr<AudioStream> stream = stream_.lock();
  engine::AudioSource* src = stream ? stream->src() : nullptr;
  if (!src) return false;
  const auto index = static_cast<size_t>(index_);
  if (delayNow_ && intervals_ && index < intervals_->size()) {
    const float pause = (*intervals_)[index];
    current_ =
        src->ignoreListenerPause() ? engine::Wait::Realtime(pause) : engine::Wait::Seconds(pause);
    delayNow_ = false;
    return true;
  }
  if (index < clips_.size()) {
    if (engine::AudioClip* clip = clips_[index].get()) {
      src->SetClip(clip);
      src->Play();
      current_ = engine::Wait::Until(clipEnd_);
    }
    delayNow_ = true;
    ++index_;
    return true;
  }
  // With repeats 3, the ends of passes see 3, 2 and 1, so the third completes the stream.
  if (repeats == 0 || repeats == 1) {
    stream->CompleteStream();
    return false;
  }
  if (repeats > 0) --repeats;  // an endless sequence stays endless
  Reset();
  return true;
}

}  // namespace Kedo::Audio
