// Waits while a stream's source plays or holds a position (so a paused sound keeps the wait
// alive). Polled once per frame; a source that follows the time scale gets its pitch here.
#pragma once

#include <memory>

#include "platform/routines.h"

namespace Kedo::Audio {

class AudioStream;

class WaitForEndAudio : public engine::CustomWait {
 public:
  explicit WaitForEndAudio(std::weak_ptr<AudioStream> stream) : stream_(std::move(stream)) {}
  bool KeepWaiting() override;

 private:
  std::weak_ptr<AudioStream> stream_;
};

}  // namespace Kedo::Audio
