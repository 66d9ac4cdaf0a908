#include "audio/streams/wait_for_end_audio.h"

#include "audio/streams/audio_stream.h"

namespace Kedo::Audio {

bool WaitForEndAudio::KeepWaiting() {
  try {
    const std::shared_ptr<AudioStream> stream = stream_.lock();
    engine::AudioSource* src = stream ? stream->src() : nullptr;
    if (!src) return false;
    stream->FollowTimeScale();
    return src->isPlaying() || src->timeSamples() != 0 || stream->paused();
  } catch (...) {
    return false;  // whatever went wrong, the sound is over for its waiters
  }
}

}  // namespace Kedo::Audio
