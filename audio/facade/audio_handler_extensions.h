// The groups of requests and containers by their StreamGroup name.
#pragma once

#include "audio/facade/audio_handler.h"
#include "audio/groups/audio_stream_container.h"
#include "audio/groups/stream_group.h"

namespace Kedo::Audio {

class AudioHandlerExtensions {
 public:
  static AudioStreamContainer& Container(StreamGroup group);
  static AudioHandler& Group(AudioHandler& handler, StreamGroup group);
  static AudioHandler& SetGroup(AudioHandler& handler, StreamGroup group) {
    return Group(handler, group);
  }
};

}  // namespace Kedo::Audio
