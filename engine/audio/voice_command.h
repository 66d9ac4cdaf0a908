// What the main thread tells the mixer: voices to start, change and stop, and the master
// volume. The mixer never sees scene objects, only these values.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/clip_samples.h"

namespace engine::detail {

class StreamCursor;

struct VoiceParams {
  float gain = 1.0f;   // source volume × one-shot scale, 0 when muted
  float pitch = 1.0f;  // -3..3; negative plays backwards
  bool loop = false;
  bool held = false;           // paused, by the source or by the listener
  bool outsideMaster = false;  // not scaled by the master (listener) volume
};

struct VoiceCommand {
  enum class Kind { kStart, kUpdate, kStop, kStopAll, kMasterVolume, kPeakCeiling };
  Kind kind = Kind::kUpdate;
  uint64_t voice = 0;
  ClipData clip;  // kStart
  // kStart of a streamed clip: the voice's own decoder, opened by the posting thread. Without
  // one a streamed clip plays as silence.
  std::shared_ptr<StreamCursor> cursor;
  double position = 0.0;      // kStart: sample frame to start at
  VoiceParams params;         // kStart, kUpdate
  float masterVolume = 1.0f;  // kMasterVolume; kPeakCeiling: the ceiling
};

}  // namespace engine::detail
