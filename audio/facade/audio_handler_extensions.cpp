/*
 * Lets callers name a group by StreamGroup; the enum's numeric value is passed on as the group
 * index.
 */
#include "audio/facade/audio_handler_extensions.h"

#include "audio/facade/audio_controller_base.h"

namespace Kedo::Audio {

AudioStreamContainer& AudioHandlerExtensions::Container(StreamGroup group) {
  return AudioControllerBase::GetGroup(static_cast<int>(group));
}

AudioHandler& AudioHandlerExtensions::Group(AudioHandler& handler, StreamGroup group) {
  return handler.Group(static_cast<int>(group));
}

}  // namespace Kedo::Audio
